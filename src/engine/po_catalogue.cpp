/*
 * Parses PO text into a map in a single pass over its lines. from_po collects one entry at a time
 * in msgid and msgstr, and its finish step stores or drops the entry and resets the state for the
 * next one. Lookups then fall back to the msgid itself.
 */
#include "engine/po_catalogue.h"

#include <sstream>
#include <stdexcept>

namespace toy {
namespace {

// The text of a PO string literal ("..."), escapes resolved.
std::string unquote(const std::string& literal, int line_no) {
  const auto first = literal.find('"');
  const auto last = literal.rfind('"');
  if (first == std::string::npos || last == first)
    throw std::runtime_error("line " + std::to_string(line_no) + ": expected a quoted string");
  std::string out;
  for (size_t i = first + 1; i < last; ++i) {
    char c = literal[i];
    // A backslash takes the next character with it: n and t become newline and tab, and others
    // stand for themselves, such as an escaped quote or backslash.
    if (c == '\\' && i + 1 < last) {
      const char e = literal[++i];
      c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    out += c;
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

PoCatalogue PoCatalogue::from_po(const std::string& text) {
  PoCatalogue cat;
  std::istringstream in(text);
  std::string msgid, msgstr, *current = nullptr;
  bool fuzzy = false, in_entry = false;
  const auto finish = [&] {
    // An empty msgid marks the header, whose msgstr holds the fields; it is never stored as a
    // translation.
    if (in_entry && msgid.empty()) {
      // The header: one "Name: value" field a line.
      std::istringstream fields(msgstr);
      for (std::string field; std::getline(fields, field);)
        if (field.rfind("X-Toyphone-Font-Family:", 0) == 0) cat.font_family_ = trimmed(field.substr(23));
    } else if (in_entry && !fuzzy && !msgstr.empty()) {
      cat.entries_[msgid] = msgstr;
    }
    msgid.clear();
    msgstr.clear();
    // With no current string, a quoted line after a blank one is an error rather than a
    // continuation.
    current = nullptr;
    fuzzy = in_entry = false;
  };
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    line = trimmed(line);
    if (line.empty()) {
      finish();
    } else if (line.rfind("#,", 0) == 0) {
      // A flags line belongs to the entry below it, so an open entry is stored before its own
      // fuzzy mark is overwritten.
      if (in_entry) finish();
      fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line[0] == '#') {
      continue;
    } else if (line.rfind("msgid ", 0) == 0) {
      const bool keep_fuzzy = fuzzy;
      if (in_entry) finish();
      fuzzy = keep_fuzzy;
      in_entry = true;
      msgid = unquote(line.substr(6), line_no);
      current = &msgid;
    } else if (line.rfind("msgstr ", 0) == 0) {
      if (!in_entry) throw std::runtime_error("line " + std::to_string(line_no) + ": msgstr without msgid");
      msgstr = unquote(line.substr(7), line_no);
      current = &msgstr;
    } else if (line[0] == '"' && current) {
      *current += unquote(line, line_no);
    } else {
      // Plural and context lines, such as msgid_plural or msgctxt, end up here too.
      throw std::runtime_error("line " + std::to_string(line_no) + ": cannot read " + line);
    }
  }
  // The last entry may have no blank line after it to close it.
  finish();
  return cat;
}

std::string PoCatalogue::operator()(const std::string& msgid) const {
  const auto it = entries_.find(msgid);
  return it == entries_.end() ? msgid : it->second;
}

}  // namespace toy
