#pragma once
// Roles that objects of other parts of the game play on the main screen.
// The controller asks for them by type, so it knows neither the contact
// book nor the arithmetic gate nor the rating dialog.
namespace toy {

// Handles the Back key itself while it exists (the contact book's animals,
// the arithmetic gate, the rating dialog): the controller leaves Back alone.
class TakesBackKey {
 public:
  virtual ~TakesBackKey() = default;
};

// An animal of the contact book, also while it is being called. While one
// is on the screen an incoming call is dropped, and Back is the book's.
class ContactAnimal : public TakesBackKey {};

}  // namespace toy
