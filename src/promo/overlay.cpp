// The interstitial overlay: the chosen campaign's picture slides in from
// the left over a black screen; a tap closes it, and opens the campaign's
// link when it lands on the picture. Also the schedules that lead to it.
#include "common/room_names.h"
#include "engine/canvas.h"
#include "engine/counts.h"
#include "engine/world.h"
#include "phone/draw_rect.h"
#include "promo/ads_push.h"
#include "promo/campaign_link.h"
#include "promo/server_limits.h"

namespace toy {

double AdsPush::slide_frames() const { return time_ * World::kFrameRate; }

void AdsPush::run_counter_schedule() {
  PromoRecords r = records();
  const std::string gr = r.read_file(record::kLaunches);
  if (gr == "3" && r.exists(record::kRuns)) r.write_file(record::kRuns, "0");
  const long long s = count_plus(r.read_count(record::kRuns), 1);
  r.write_file(record::kRuns, std::to_string(s));
  if (count_from_text(gr) > 3 && (s == 2 || s == 5)) {
    sd("+++++++++ showing 1/4 gr = " + gr + " s=" + std::to_string(s));
    interstitial_request();
  }
}

void AdsPush::interstitial_request() {
  if (st_ > seconds(15)) return;
  // The single campaign is shown only in the Windows desktop build.
  if (world().platform().kind != PlatformKind::windows) return;
  PromoRecords r = records();
  std::optional<JsonObject> rec;
  if (r.exists(record::kSingleRecord)) {
    const std::string text = r.read_file(record::kSingleRecord);
    if (!text.empty() && text[0] == '{') rec = json_object(text);
  }
  if (!can_ask() || !r.exists(record::kSinglePicture) || !rec) return;
  sd("++++++++  Starting alarm to show ads +++++++++");
  const int picture = load_campaign_picture(record::kSinglePicture);
  if (picture == 0) return;  // a damaged picture prepares nothing
  prepare(picture, text_member(*rec, "lnk").value_or(""));
  arm_timer(kPresentTimer, 2);
}

int AdsPush::load_campaign_picture(const std::string& file_name) {
  const int picture = world().load_picture(file_name, server_limits::kPictureSide);
  if (picture == 0) sd("no picture in " + file_name + ": not a PNG of at most 2048 x 2048");
  return picture;
}

void AdsPush::prepare(int picture, const std::string& link) {
  if (spr_ != 0 && spr_ != picture) world().release_picture(spr_);
  spr_ = picture;
  url_ = link;
  shown_ = false;
}

void AdsPush::on_room_start() {
  sd("===================================room start");
  const std::string& room = world().room();
  // The credits page is a grown-ups' screen too: no overlay there either.
  if (room != kRoomParental && room != kRoomIncoming && room != kRoomCredits) {
    arm_timer(kRoomStartTimer, seconds(4));
  } else {
    sd("===================================room start else");
  }
}

void AdsPush::present() {
  // Never an overlay without a picture: its slide could not finish and no
  // tap could close it. A campaign is presented once.
  if (go_ || spr_ == 0 || shown_ || !world().picture(spr_)) return;
  // Its decoding began when it was prepared, frames ago; a picture that
  // does not decode whole (cut short, not a PNG inside) would show as a
  // black box whose link nobody saw: it is no picture.
  if (!world().picture_decodes(spr_)) {
    sd("the campaign picture does not decode: not shown");
    world().release_picture(spr_);
    spr_ = 0;
    url_.clear();
    return;
  }
  if (app_spr_ != 0) world().release_picture(app_spr_);
  app_spr_ = world().capture_screen();
  step_ = 0;
  go_ = true;
  shown_ = true;
  // Everything else stops from this frame's next handler on, and whatever
  // is created while the overlay shows (a room entered beneath it) is held
  // too: no key, call or timer of the game runs hidden under the overlay.
  world().suspend_all_except(*this);
  world().trace({{"ev", "overlay"}, {"url", url_}});
}

void AdsPush::on_draw(Canvas& canvas) {
  ++st_;
  // In the frame of the closing tap the game is drawn again instead.
  if (!go_) return;
  const Picture* backdrop = world().picture(app_spr_);
  const Picture* picture = world().picture(spr_);
  if (!backdrop || !picture) return;
  const double w = world().room_width(), h = world().room_height();
  canvas.set_alpha(1.0);
  canvas.draw_picture_stretched(*backdrop, 0, 0, w, h, 1.0);
  draw_rect(canvas, world(), false);
  const double x = -0.6 * w + step_ * (0.8 * w) / slide_frames();
  canvas.draw_picture_stretched(*picture, x, 0.2 * h, 0.6 * w, 0.6 * h, 1.0);
  if (step_ < slide_frames()) ++step_;
}

void AdsPush::on_global_press() {
  if (step_ < slide_frames()) return;  // still sliding in, or not showing
  const TouchPoint& t = world().input().touch(Input::kPrimary);
  const double w = world().room_width(), h = world().room_height();
  const bool on_picture = 0.2 * w < t.x && t.x < 0.8 * w && 0.2 * h < t.y && t.y < 0.8 * h;
  const bool in_close_zone = 0.65 * w < t.x && t.x < 0.8 * w && 0.2 * h < t.y && t.y < 0.3 * h;
  if (on_picture && !in_close_zone) open_campaign_link();
  close_overlay();
}

void AdsPush::open_campaign_link() {
  if (is_allowed_campaign_link(url_)) {
    world().open_link(url_);
  } else {
    sd("link not opened: " + url_);
  }
}

void AdsPush::close_overlay() {
  world().resume_all();
  go_ = false;
  step_ = 0;
  world().trace({{"ev", "overlay_closed"}});
}

}  // namespace toy
