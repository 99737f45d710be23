#pragma once
// Steps an object's picture frame by a fraction of a frame each game frame,
// round and round its picture's frames. Fifths and tenths do not add up
// exactly in binary (five steps of 0.2 make 0.9999999999999998 on the second
// lap), so a value within rounding of a whole frame counts as that frame.
namespace toy {

class Object;

void advance_picture(Object& object, double step);

}  // namespace toy
