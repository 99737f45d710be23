#pragma once
// The promotion client: the one object that lives across every room. At
// every start it counts the launch and asks the maker's promotion server
// what to promote (nothing, a single campaign, or a plan of campaigns in
// rotation), keeps what it learns in small records, and shows a chosen
// campaign as a full-screen overlay over whatever screen is current. It
// also reports push registrations and messages to the same server.
//
// Every answer of the server reaches it as an event between frames and goes
// through one dispatch (see on_async).
#include <string>

#include "engine/object.h"
#include "promo/json_values.h"
#include "promo/records.h"

namespace toy {

class AdsPush : public Object {
 public:
  static constexpr const char* kName = "ads_push";
  enum Timer { kRunCounterTimer = 0, kRoomStartTimer = 1, kPresentTimer = 2 };

  AdsPush();

  void on_create() override;
  void on_game_start() override;
  void on_room_start() override;
  void on_timer(int slot) override;
  void on_global_press() override;
  void on_step() override;
  void on_draw(Canvas& canvas) override;
  bool on_async(const AsyncEvent& event) override;
  void watch_vars(VarList& out) const override;

  bool overlay_showing() const { return go_; }

 private:
  // --- the single campaign (single_campaign.cpp) ---
  void handshake_answer(const HttpCompletion& c);
  void single_record_answer(const HttpCompletion& c);
  void record_check();
  void load_ads(const JsonObject& record);
  void single_picture_completion(const HttpCompletion& c);
  // The campaign report, sent with the stored version (empty when none).
  void reg_ads();
  std::string reg_ads_address();
  bool is_plan() const;

  // --- the campaign plan (campaign_plan.cpp) ---
  void plan_handshake_step(const std::string& code);
  // Both return true when they end the handling of the completion.
  bool plan_answer(const HttpCompletion& c);
  bool plan_record_test(const HttpCompletion& c);
  void plan_picture_test(const HttpCompletion& c);
  bool plan_loaded() const;
  void load_plan_images(const JsonObject& plan);
  void check_plan();

  // --- the overlay and its schedules (overlay.cpp) ---
  void run_counter_schedule();
  void interstitial_request();
  // A campaign picture from the data folder (0 when it is not a PNG of a
  // size that can be shown, with a debug line).
  int load_campaign_picture(const std::string& file_name);
  // Makes a loaded picture and a link the campaign to show, not yet shown.
  void prepare(int picture, const std::string& link);
  void present();
  void close_overlay();
  void open_campaign_link();
  double slide_frames() const;

  // --- push (push_reports.cpp) ---
  void push_event(const PushEvent& p);

  // --- helpers ---
  bool sd(const std::string& text);
  // A server is set and the network is there. Without a server the client
  // behaves as it does without a network.
  bool can_ask() const;
  int seconds(double s) const;
  PromoRecords records() { return PromoRecords(world()); }
  const PromoRecords records() const { return PromoRecords(world()); }
  std::string main_srv_;  // the server base, ending in "/"
  std::string srv_push_;  // the push base: the server base + "gcm/"
  std::string srv_;       // the single campaign's base, ending in "/"
  int adget_ = -1;        // the pending handshake
  int get_list_ = -1;     // the pending single record request
  int ads_get_ = -1;      // this run's single picture download
  int get_plan_ = -1;     // the pending plan request
  bool chose_this_start_ = false;

  // The overlay.
  bool go_ = false;  // showing
  int step_ = 0;     // frames of the slide-in drawn so far
  double time_ = 1;  // the slide-in's length in seconds
  long long st_ = 0; // frames drawn since the start or the last pause
  int spr_ = 0;      // the prepared picture
  std::string url_;  // the prepared link
  bool shown_ = false;  // the prepared picture has been presented
  int app_spr_ = 0;  // the backdrop: the screen as it was
  bool paused_ = false;   // a pause report waits for the next step
};

}  // namespace toy
