/*
 * Turns a delivered event into its trace line by visiting the variant, one overload per
 * alternative, so an alternative without an overload does not compile. Keys come out in the order
 * they are inserted.
 */
#include "engine/async_event.h"

#include <nlohmann/json.hpp>

namespace toy {

namespace {

struct LineOf {
  nlohmann::ordered_json operator()(const HttpCompletion& c) const {
    return {{"ev", "http_done"}, {"id", c.id}, {"status", c.status}, {"url", c.url}, {"result", c.result}};
  }
  nlohmann::ordered_json operator()(const PushEvent& p) const {
    nlohmann::ordered_json line = {{"ev", "push"}, {"type", p.type}, {"status", p.status}};
    // An empty text leaves its key out altogether.
    if (!p.error.empty()) line["error"] = p.error;
    if (!p.reg_id.empty()) line["reg_id"] = p.reg_id;
    if (!p.data.empty()) line["data"] = p.data;
    return line;
  }
  nlohmann::ordered_json operator()(const PauseReport&) const { return {{"ev", "pause"}}; }
};

}  // namespace

nlohmann::ordered_json trace_line(const AsyncEvent& event) { return std::visit(LineOf{}, event); }

}  // namespace toy
