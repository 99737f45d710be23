// Push registrations and messages, reported to the promotion server.
#include "engine/world.h"
#include "promo/ads_push.h"
#include "promo/query.h"

namespace toy {

// A registration is reported with the id the push service gave, a message with its sid; a type
// other than these two is ignored.
void AdsPush::push_event(const PushEvent& p) {
  // Status 0 is the failure here, while in HttpCompletion it is the success.
  if (p.status == 0) {
    sd("error=" + p.error);
    return;
  }
  PromoRecords r = records();
  if (p.type == "register") {
    std::string q;
    if (world().platform().kind == PlatformKind::android) {
      r.save_reg(p.reg_id);
      q = srv_push_ + "reg.php?id=" + query_value(p.reg_id) + "&tz=" + query_value(world().device().time_zone()) +
          "&loc=" + query_value(world().device().locale()) + "&aid=" + query_value(r.find_id()) +
          "&game=" + query_value(r.get_pack()) + "&test=2";
    } else {
      // Outside Android the stored install id is sent, made now if there is none.
      q = srv_push_ + "reg.php?id=" + query_value(p.reg_id) + "&tz=0&loc=" +
          query_value(world().device().language_code()) + "&aid=" + query_value(r.gen_id()) +
          "&game=" + query_value(r.get_pack());
    }
    sd("PUSH REG = " + q);
    // main_srv_ only gates the request: while it is empty, the address is logged and not sent.
    if (!main_srv_.empty()) world().http_get(q);
  } else if (p.type == "remote") {
    // A payload that is no JSON object counts as having no sid; a numeric one works, {"sid":42}
    // giving "42".
    const auto payload = json_object(p.data);
    const auto sid = payload ? text_member(*payload, "sid") : std::nullopt;
    if (sid) {
      const std::string q = srv_push_ + "reg_press.php?sid=" + query_value(*sid) + "&aid=" + query_value(r.find_id());
      sd("PUSH RECEIVED. REG query = " + q);
      if (!main_srv_.empty()) world().http_get(q);
    } else {
      // Nothing to report a message by; it still reached the game.
      sd("PUSH RECEIVED without a sid: " + p.data);
    }
    // Runs with or without a sid; interstitial_request makes its own platform and timing checks.
    interstitial_request();
  }
}

}  // namespace toy
