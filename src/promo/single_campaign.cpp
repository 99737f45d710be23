// The handshake and the single campaign: its record, its version and its
// picture, and the report of a stored picture.
#include "common/shared_flags.h"
#include "engine/world.h"
#include "promo/ads_push.h"
#include "promo/query.h"
#include "promo/server_limits.h"

namespace toy {

bool AdsPush::is_plan() const {
  const std::string v = records().read_file(record::kVersion);
  return !v.empty() && v[0] == 'p';
}

void AdsPush::handshake_answer(const HttpCompletion& c) {
  sd("++++++++++++++++++++++++++++++++++");
  sd("status=" + std::to_string(c.status));
  sd("result=" + c.result);
  if (c.status != 0) return;  // a failure ends the handshake for this run
  sd("got =" + c.result + "++++++++++++++++++++++++++++++++++");
  PromoRecords r = records();
  SharedFlags& flags = shared_flags(world());
  if (c.result == "noads") {
    r.remove(record::kVersion);
    r.remove(record::kPlan);
    flags.no14 = 1;
  } else {
    flags.no14 = 0;
    if (!c.result.empty() && c.result[0] == 'p') {
      plan_handshake_step(c.result);
    } else {
      if (is_plan()) r.remove(record::kVersion);
      srv_ = c.result + "/";
      const std::string q = srv_ + "ads_dat.php?loc=" + query_value(world().device().locale()) +
                            "&game=" + query_value(r.get_pack());
      sd(q);
      get_list_ = world().http_get(q, server_limits::kRecordBytes);
    }
  }
  adget_ = -1;
}

void AdsPush::single_record_answer(const HttpCompletion& c) {
  if (c.status == 0 && !c.result.empty() && c.result[0] == '{') {
    records().write_file(record::kSingleRecord, c.result);
    record_check();
  }
  get_list_ = -1;
}

void AdsPush::record_check() {
  PromoRecords r = records();
  SharedFlags& flags = shared_flags(world());
  std::optional<JsonObject> rec;
  if (r.exists(record::kSingleRecord)) {
    const std::string text = r.read_file(record::kSingleRecord);
    if (text.empty() || text[0] != '{') return;
    rec = json_object(text);
  }
  if (!rec) {
    // Absent, or a "{" that is not JSON: the same to the check.
    sd("ads.txt not found");
  } else {
    if (rec->contains("noads")) {
      sd("--------------- ADS DISABLED -------------");
      flags.no14 = 1;
      r.remove(record::kRuns);
    } else {
      sd("+++++++++++++++ ADS ENABLED ++++++++++++++");
      flags.no14 = 0;
      if (!r.exists(record::kRuns)) r.write_file(record::kRuns, "1");
    }
    if (!r.exists(record::kVersion)) {
      sd("adsver not found");
      load_ads(*rec);
    } else {
      sd("adsver found");
      if (!r.exists(record::kSinglePicture)) {
        sd("ad.png not found");
        load_ads(*rec);
      } else {
        const auto ver = text_member(*rec, "ver");
        if (ver && *ver == r.read_file(record::kVersion)) {
          sd("same version");
        } else {
          sd("wrong version");
          load_ads(*rec);
        }
      }
    }
  }
  if (ads_get_ == -1) {
    sd("+++++++++++++++didnt load ads. ads_get=-1");
    arm_timer(kRunCounterTimer, seconds(3));
  }
}

void AdsPush::load_ads(const JsonObject& rec) {
  PromoRecords r = records();
  if (const auto ver = text_member(rec, "ver")) r.write_file(record::kVersion, *ver);
  const auto lnk = text_member(rec, "lnk");
  const auto fil = text_member(rec, "fil");
  // A link without a picture path has nothing to show: like no picture.
  if (lnk && !lnk->empty() && fil && !fil->empty()) {
    ads_get_ = world().http_download(srv_ + *fil, record::kSinglePicture, server_limits::kPictureBytes);
  } else {
    r.remove(record::kSinglePicture);
  }
}

void AdsPush::single_picture_completion(const HttpCompletion& c) {
  if (c.status > 0) return;  // progress
  PromoRecords r = records();
  if (c.status < 0) {
    ads_get_ = -1;
    // Forget the version whose picture never came, so that the next start
    // fetches it again instead of showing the old picture under the new
    // record's link.
    r.remove(record::kVersion);
    return;
  }
  if (r.exists(record::kVersion)) {
    const std::string q = reg_ads_address();
    sd(q);
    world().http_get(q);
    if (shared_flags(world()).no14 == 0) r.write_file(record::kRuns, "0");
  } else {
    sd("but adsver was not found");
  }
  sd("++++++++++++++++++++loaded ads_get");
  arm_timer(kRunCounterTimer, seconds(3));
}

std::string AdsPush::reg_ads_address() {
  PromoRecords r = records();
  return srv_push_ + "reg_ads.php?g=" + query_value(r.get_pack()) + "&aid=" + query_value(r.find_id()) +
         "&ver=" + query_value(r.read_file(record::kVersion));
}

void AdsPush::reg_ads() { world().http_get(reg_ads_address()); }

}  // namespace toy
