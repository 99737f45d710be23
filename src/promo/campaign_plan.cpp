// The campaign plan: up to 100 campaigns in rotation, at most one a start,
// chosen from the launch counter. The plan, each campaign's record and each
// picture are fetched in a chain of completions; the selection runs once the
// plan is complete.
#include <cmath>

#include "common/shared_flags.h"
#include "engine/counts.h"
#include "engine/world.h"
#include "promo/ads_push.h"
#include "promo/query.h"
#include "promo/server_limits.h"

namespace toy {

namespace {

constexpr int kCampaigns = 100;

std::string key(const char* what, int i) { return what + std::to_string(i); }

// 1-based position of `needle` in `text`; 0 when absent.
size_t position(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  return at == std::string::npos ? 0 : at + 1;
}

// The promoted app's package name: what stands between "details?id=" and
// "&referrer=" in a store link.
std::string package_in_link(const std::string& link) {
  const size_t p1 = position(link, "details?id=") + 11;
  const size_t p2 = position(link, "&referrer=");
  if (p2 <= p1 || p1 - 1 >= link.size()) return "";
  return link.substr(p1 - 1, p2 - p1);
}

// The number of slots in a cycle, when it is a usable whole number.
std::optional<long long> cycle_length(const JsonObject& plan) {
  const auto length = number_member(plan, "length");
  if (!length || *length < 1 || *length != std::floor(*length) || *length > 1e9) return std::nullopt;
  return static_cast<long long>(*length);
}

long long floor_div(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

void AdsPush::plan_handshake_step(const std::string& code) {
  PromoRecords r = records();
  sd("Were on plan++++++++++++++++++++++++++++++++++++");
  const std::string q = srv_push_ + "get_plan.php?code=" + query_value(code) + "&game=" + query_value(r.get_pack());
  sd(q);
  const std::string current = r.read_file(record::kVersion);
  sd("curernt = " + current);
  if (current != code) {
    sd("code is different");
    sd("ASKING GET_PLAN ++++++++++++++++++++++++++++++++");
    sd(q);
    get_plan_ = world().http_get(q);
    r.write_file(record::kVersion, code);
    return;
  }
  sd("code is same, but lets check if all pics are loaded");
  if (plan_loaded()) {
    check_plan();
    return;
  }
  sd("++++++++++++++++++++++++++++++++++++++++***********************");
  sd("PLAN NOT FULLY LOADED");
  if (const auto plan = json_object(r.read_file(record::kPlan))) load_plan_images(*plan);
}

bool AdsPush::plan_answer(const HttpCompletion& c) {
  get_plan_ = -1;
  PromoRecords r = records();
  if (c.status != 0) {
    // Forget the new code, so that the next start asks for the plan again.
    if (c.status < 0) r.remove(record::kVersion);
    return false;
  }
  r.write_file(record::kPlan, c.result);
  const auto plan = json_object(c.result);
  if (!plan) {
    r.remove(record::kVersion);
    return true;
  }
  if (plan->contains("noads")) shared_flags(world()).no14 = 1;
  load_plan_images(*plan);
  return false;
}

void AdsPush::load_plan_images(const JsonObject& plan) {
  const std::string tail =
      "ads_dat.php?loc=" + query_value(world().device().locale()) + "&game=" + query_value(records().get_pack());
  for (int i = 0; i < kCampaigns; ++i) {
    const auto folder = text_member(plan, key("ads", i));
    if (!folder) continue;
    const std::string q = main_srv_ + *folder + "/" + tail;
    sd(q);
    world().http_download(q, record::plan_record(i), server_limits::kRecordBytes);
  }
}

bool AdsPush::plan_record_test(const HttpCompletion& c) {
  if (!(is_plan() && sd("m1"))) return false;
  const size_t sp = position(c.url, "ads_dat.php");
  sd("sp=" + std::to_string(sp));
  if (!(sp > 0 && sd("m2") && sd("m3") && c.status == 0 && sd("m4"))) return false;
  sd("got plan piece");
  sd("res=" + c.result);
  sd("url=" + c.url);
  // The record's file name starts at the first "pad" of the stored path;
  // the campaign number runs from there to the first ".".
  const size_t pad = c.result.find("pad");
  if (pad == std::string::npos) return true;
  const std::string name = c.result.substr(pad, 10);
  const size_t dot = name.find('.');
  const std::string number = name.substr(3, dot == std::string::npos ? std::string::npos : dot - 3);
  if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos)
    return true;
  const auto rec = json_object(records().read_file(name));
  if (!rec) return true;
  const auto fil = text_member(*rec, "fil");
  if (!fil || fil->empty()) return true;  // nothing to fetch
  const std::string base = c.url.substr(0, c.url.find("ads_dat"));
  const std::string picture = base + *fil;
  sd("picture url = " + picture);
  world().http_download(picture, "pfile" + number + ".png", server_limits::kPictureBytes);
  return false;
}

void AdsPush::plan_picture_test(const HttpCompletion& c) {
  if (get_plan_ == -1 && is_plan() && c.url.find(".png") != std::string::npos && c.status == 0 && plan_loaded()) {
    reg_ads();
    check_plan();
  }
}

bool AdsPush::plan_loaded() const {
  const PromoRecords r = records();
  if (!r.exists(record::kPlan)) return false;
  const auto plan = json_object(r.read_file(record::kPlan));
  if (!plan) return false;
  for (int i = 0; i < kCampaigns; ++i)
    if (plan->contains(key("ads", i)) && !r.exists(record::plan_picture(i))) return false;
  return true;
}

void AdsPush::check_plan() {
  // Every later picture completion of this start runs the selection again;
  // once this start's campaign is chosen nothing can change, and reading
  // up to a hundred records again would only cost frames.
  if (chose_this_start_) {
    sd("campaign of this start already chosen");
    return;
  }
  PromoRecords r = records();
  if (shared_flags(world()).no14 != 0) {
    sd("abort on no14");
    return;
  }
  if (!r.exists(record::kPlan)) {
    sd("abort on no plan.dat");
    return;
  }
  auto plan = json_object(r.read_file(record::kPlan));
  const long long g = count_plus(r.read_count(record::kLaunches), -1);
  if (!plan) return;
  // A plan without a usable cycle length has no slots: nothing is chosen.
  const auto length = cycle_length(*plan);
  for (int i = 0; length && i < kCampaigns; ++i) {
    if (!plan->contains(key("ads", i))) continue;
    const double s = number_member(*plan, key("start", i)).value_or(0);
    const double n = number_member(*plan, key("cnt", i)).value_or(0);
    double d = 0;
    if (const auto done = number_member(*plan, key("done", i))) {
      d = *done;
      sd("exists done" + std::to_string(i) + "=" + number_text(d));
    }
    sd("done" + std::to_string(i) + "= " + number_text(d));
    sd("cnt" + std::to_string(i) + "= " + number_text(n));
    sd("start=" + std::to_string(i) + "= " + number_text(s));
    if (d >= n && n != 0) continue;  // used up
    const long long cycle = floor_div(g, *length);
    long long slot = g % *length;  // never g - cycle * length, which can overflow
    if (slot < 0) slot += *length;
    sd("current =" + std::to_string(slot));
    sd("cicle=" + std::to_string(cycle));
    if (s > static_cast<double>(cycle)) continue;  // not started yet
    const auto rec = json_object(r.read_file(record::plan_record(i)));
    if (!rec) continue;
    const std::string link = text_member(*rec, "lnk").value_or("");
    const std::string package = package_in_link(link);
    sd("+++++++++++++++++++++" + package);
    // Only this start's slot can be chosen, and only once a start.
    if (slot != i || chose_this_start_ || world().device().package_installed(package)) continue;
    // A campaign that cannot be shown is neither counted nor chosen.
    const int picture = link.empty() ? 0 : load_campaign_picture(record::plan_picture(i));
    if (picture == 0) continue;
    (*plan)[key("done", i)] = json_number(d + 1);
    sd("writing done" + std::to_string(i) + "=" + number_text(d + 1));
    sd("showing plan ad,but first lets check");
    const auto again = json_object(r.read_file(record::plan_record(i)));
    if (!again) {
      sd("da not exists");
      world().release_picture(picture);
      continue;
    }
    sd("its ok going on");
    prepare(picture, text_member(*again, "lnk").value_or(""));
    chose_this_start_ = true;
    arm_timer(kPresentTimer, 2);
    break;
  }
  r.write_file(record::kPlan, json_line(*plan));
}

}  // namespace toy
