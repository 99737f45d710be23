/*
 * Starts the promotion client's run and routes what reaches it. on_create() resets the state and
 * sends the handshake, whose id on_async() later matches to its completion; a plan's answer sets
 * off further downloads, which come back through the same dispatch. The room-start timer arms the
 * present timer, and that one calls present(). A pause only raises a flag, which the next step
 * turns into a fresh frame count.
 */
#include "promo/ads_push.h"

#include "common/game_settings.h"
#include "common/room_names.h"
#include "common/shared_flags.h"
#include "engine/world.h"
#include "promo/query.h"

namespace toy {

AdsPush::AdsPush() : Object(kName) {
  persistent = true;
  depth = -100000;  // the overlay covers everything
}

// Returns true so that a trace can sit inside an && chain, as in plan_record_test().
bool AdsPush::sd(const std::string& text) {
  world().debug(text);
  return true;
}

bool AdsPush::can_ask() const { return !main_srv_.empty() && world().device().network_connected(); }

// Truncates to whole frames: at 30 frames a second, 3 seconds is 90.
int AdsPush::seconds(double s) const { return static_cast<int>(s * World::kFrameRate); }

void AdsPush::on_create() {
  sd("==================1");
  main_srv_ = world().platform().setting(game_setting::kPromoServer);
  srv_push_ = main_srv_ + "gcm/";
  get_plan_ = -1;
  shared_flags(world()).rate = -1;
  if (main_srv_.empty()) sd("no promotion server is set: nothing is asked this run");
  if (can_ask()) {
    const std::string q = srv_push_ + "adsrv.php?game=" + query_value(records().get_pack());
    sd("main q=" + q);
    adget_ = world().http_get(q);
  } else {
    adget_ = -1;
  }
  ads_get_ = -1;
  get_list_ = -1;
  go_ = false;
  step_ = 0;
  time_ = 1;
  st_ = 0;
  shared_flags(world()).answerNo_Pressed = 0;
}

void AdsPush::on_game_start() { records().count_launch(); }

void AdsPush::on_timer(int slot) {
  switch (slot) {
    case kRunCounterTimer:
      run_counter_schedule();
      break;
    case kRoomStartTimer:
      arm_timer(kPresentTimer, seconds(3));
      break;
    case kPresentTimer:
      present();
      break;
    default:
      break;
  }
}

void AdsPush::on_step() {
  if (paused_) {
    // Back from the background: the interstitial's window opens again.
    paused_ = false;
    st_ = 0;
  }
  if (world().input().key_pressed(kKeySpace)) world().restart();
}

bool AdsPush::on_async(const AsyncEvent& event) {
  if (std::holds_alternative<PauseReport>(event)) {
    paused_ = true;
    return false;
  }
  if (const auto* push = std::get_if<PushEvent>(&event)) {
    push_event(*push);
    return true;
  }
  const auto* c = std::get_if<HttpCompletion>(&event);
  if (!c) return false;
  // Every test that matches acts, in this order; the plan's two first
  // stages may end the handling early.
  if (plan_record_test(*c)) return true;
  // Runs before plan_answer() clears get_plan_, so it does nothing while the plan request is still
  // pending.
  plan_picture_test(*c);
  // Stays false for the plan's record and picture downloads: their ids are not kept, so the two
  // tests above know them by url.
  bool mine = false;
  if (c->id == adget_) {
    mine = true;
    handshake_answer(*c);
  }
  if (c->id == get_plan_) {
    mine = true;
    if (plan_answer(*c)) return true;
  }
  if (c->id == get_list_) {
    mine = true;
    single_record_answer(*c);
  }
  if (c->id == ads_get_) {
    mine = true;
    single_picture_completion(*c);
  }
  return mine;
}

void AdsPush::watch_vars(VarList& out) const {
  out.emplace_back("adget", adget_);
  out.emplace_back("get_list", get_list_);
  out.emplace_back("ads_get", ads_get_);
  out.emplace_back("get_plan", get_plan_);
  out.emplace_back("go", go_ ? 1 : 0);
  out.emplace_back("step", step_);
  out.emplace_back("st", static_cast<double>(st_));
}

}  // namespace toy
