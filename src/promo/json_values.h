#pragma once
// Reading the promotion server's JSON documents the forgiving way they are
// meant to be read: a document that is not a JSON object counts as absent,
// and numbers may come as JSON numbers or as texts holding a number.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace toy {

using JsonObject = nlohmann::ordered_json;

// How deep arrays and objects may nest in a document from outside. Every
// document of the promotion server is a flat object; deeper texts are not
// JSON objects to the client.
inline constexpr int kMaxJsonDepth = 64;

// The text as a JSON object (keys in their order), or nothing; also nothing
// when it nests deeper than kMaxJsonDepth.
std::optional<JsonObject> json_object(const std::string& text);
// The member `key` as a number (a JSON number or a decimal text), or nothing.
std::optional<double> number_member(const JsonObject& object, const std::string& key);
// The member `key` as text: a string as it is, a number as written; nothing
// when absent.
std::optional<std::string> text_member(const JsonObject& object, const std::string& key);
// A number as the debug lines write it: whole numbers without a fraction.
std::string number_text(double value);
// A number as JSON: whole numbers as integers (3, not 3.0).
JsonObject json_number(double value);
// One line of JSON; bytes that are not UTF-8 are replaced, never thrown.
std::string json_line(const JsonObject& object);

}  // namespace toy
