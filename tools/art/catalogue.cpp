#include "catalogue.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace toyart {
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
    if (c == '\\' && i + 1 < last) {
      const char e = literal[++i];
      c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    out += c;
  }
  return out;
}

std::string xml_unescaped(const std::string& text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out = text;
  for (const auto& [entity, plain] : kEntities)
    for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
      out.replace(at, std::string(entity).size(), plain);
  return out;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

std::string trimmed(const std::string& text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

std::string set_attr(const std::string& tag, const std::string& name, const std::string& value) {
  const std::regex re("\\b" + name + "=\"[^\"]*\"");
  if (std::regex_search(tag, re)) return std::regex_replace(tag, re, name + "=\"" + value + "\"");
  return tag.substr(0, tag.size() - 1) + " " + name + "=\"" + value + "\">";
}

std::string get_attr(const std::string& tag, const std::string& name) {
  const std::regex re("\\b" + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(tag, m, re) ? m[1].str() : "";
}

}  // namespace

size_t utf8_length(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

Catalogue Catalogue::from_po(const std::string& text) {
  Catalogue cat;
  std::istringstream in(text);
  std::string msgid, msgstr, *current = nullptr;
  bool fuzzy = false, in_entry = false;
  const auto finish = [&] {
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
      throw std::runtime_error("line " + std::to_string(line_no) + ": cannot read " + line);
    }
  }
  finish();
  return cat;
}

std::string Catalogue::operator()(const std::string& msgid) const {
  const auto it = entries_.find(msgid);
  return it == entries_.end() ? msgid : it->second;
}

std::string translate_svg(const std::string& svg, const Catalogue& catalogue, const TextMeasure& measure) {
  static const std::regex text_re("(<text\\b[^>]*>)([^<]*)</text>");
  std::string out;
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), text_re), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    last = (*it)[0].second;
    std::string tag = (*it)[1].str();
    const std::string words = trimmed(xml_unescaped((*it)[2].str()));
    const std::string translated = catalogue(words);
    if (!catalogue.font_family().empty() && translated != words)
      tag = set_attr(tag, "font-family", catalogue.font_family());
    if (const std::string fit = get_attr(tag, "data-fit"); !fit.empty()) {
      const double size = std::stod(get_attr(tag, "font-size"));
      const double wide =
          measure(get_attr(tag, "font-family"), get_attr(tag, "font-weight") == "bold", size, translated);
      if (wide > std::stod(fit)) {
        // Smaller letters on the same middle line: the baseline rises by
        // the drop of half a capital's height.
        const double less = size * std::stod(fit) / wide;
        std::ostringstream font_size, y;
        font_size << less;
        y << std::stod(get_attr(tag, "y")) - 0.35 * (size - less);
        tag = set_attr(set_attr(tag, "font-size", font_size.str()), "y", y.str());
      }
    }
    out += tag + xml_escaped(translated) + "</text>";
  }
  out.append(last, svg.cend());
  return out;
}

}  // namespace toyart
