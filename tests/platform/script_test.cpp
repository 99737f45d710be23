// The headless runner's script parser at its limits: what a script from
// outside may hold, and how a bad one is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>

#include "platform/script.h"

namespace toy {
namespace {

// Pins which scripts the parser accepts and how it refuses the rest. A parse yields either a
// Script or a ScriptError with a line number and a message, and the helpers here unpack that
// result for the tests. When a bad script is wrongly accepted, error_of records a failure and
// returns an empty error, so the calling test carries on with its other cases. The later tests go
// through read_script, using an endless stream to show that the limits stop the reading itself,
// and small pieces to show that the result equals that of parse_script.
ScriptError error_of(std::string_view text) {
  auto parsed = parse_script(text);
  if (auto* err = std::get_if<ScriptError>(&parsed)) return *err;
  ADD_FAILURE() << "accepted: " << text;
  return {};
}

bool accepted(std::string_view text) { return std::holds_alternative<Script>(parse_script(text)); }

// The position of touch 0 after the events of frame 1.
TouchPoint first_touch(std::string_view text) {
  auto parsed = parse_script(text);
  EXPECT_TRUE(std::holds_alternative<Script>(parsed)) << text;
  Input input;
  // If the script was refused, the failure is already recorded and the point comes from an
  // untouched Input.
  if (auto* s = std::get_if<Script>(&parsed)) s->apply(1, input);
  return input.touch(0);
}

TEST(ScriptLimits, FramesFromOneToTwoToTheFortieth) {
  EXPECT_TRUE(accepted("1099511627776 tap 1 1\n"));
  EXPECT_TRUE(accepted("1099511627776 key back\n"));
  // The first is one past 2^40, the next two are the largest signed 64-bit value and one beyond
  // it. Overflow must give the same message, not wrap into range.
  for (const char* line : {"1099511627777 tap 1 1", "9223372036854775807 tap 1 1", "9223372036854775808 up 0",
                           "-1 up 0", "0 up 0", "1.5 up 0", "+1 up 0"}) {
    SCOPED_TRACE(line);
    // The leading comment puts the bad line second, so the check below also shows that comment
    // lines are counted.
    const ScriptError e = error_of(std::string("# first\n") + line + "\n");
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(e.message.find("1099511627776"), std::string::npos) << e.message;
  }
}

TEST(ScriptLimits, CoordinatesArePlainDecimalNumbersOnly) {
  // Many of these, such as nan, inf and hex, are forms that strtod would take. 1e400 is written
  // plainly but exceeds the range of a double.
  for (const char* xy : {"nan 1", "1 inf", "-inf 1", "0x10 1", "0x1p3 1", "1e400 1", "1 -1e999", "1,5 1",
                         "1e 1", "1e+ 1", ". 1", "- 1", "1..2 1", "1 2f", "１ 1", "++1 1", "1 +-2"}) {
    SCOPED_TRACE(xy);
    const ScriptError e = error_of(std::string("3 tap ") + xy + "\n");
    EXPECT_EQ(e.line, 1);
    EXPECT_NE(e.message.find("plain decimal"), std::string::npos) << e.message;
  }
  // Subnormal values are kept: 4.9e-324 is the smallest positive double.
  EXPECT_EQ(first_touch("1 down 0 4.9e-324 -1e-310\n").x, 4.9e-324);
  EXPECT_EQ(first_touch("1 down 0 1e-400 1\n").x, 0.0) << "too small for a double is 0";
  // The same underflow, spelled out in digits without an exponent.
  EXPECT_EQ(first_touch("1 down 0 0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000001 1\n")
                .x,
            0.0);
  EXPECT_EQ(first_touch("1 down 0 +.5 7.\n").x, 0.5);
  EXPECT_EQ(first_touch("1 down 0 +.5 7.\n").y, 7.0);
  EXPECT_EQ(first_touch("1 down 0 -3E2 1e+2\n").x, -300.0);
  EXPECT_EQ(first_touch("1 down 0 0012.50 1\n").x, 12.5);
}

TEST(ScriptLimits, AByteOrderMarkAtTheStartIsSkipped) {
  EXPECT_EQ(first_touch("\xEF\xBB\xBF" "1 down 0 5 6\r\n").x, 5.0);
  EXPECT_EQ(error_of("1 up 0\n\xEF\xBB\xBF" "2 up 0\n").line, 2) << "only at the start";
}

TEST(ScriptLimits, AnOverlongLineIsRefusedAndQuotedBriefly) {
  // The prefix is 16 bytes, so this line has 65552 bytes, 16 over the limit.
  const std::string long_line = "5 push remote 1 " + std::string(kMaxScriptLineBytes, 'a');
  const ScriptError e = error_of("1 up 0\n" + long_line + "\n");
  EXPECT_EQ(e.line, 2);
  EXPECT_NE(e.message.find("longer than 65536 bytes"), std::string::npos);
  EXPECT_LT(e.message.size(), 200u);
  // A push payload runs to the end of its line and may be long, up to the limit.
  const std::string fits = "5 push remote 1 " + std::string(kMaxScriptLineBytes - 16, 'a');
  // The line is exactly 65536 bytes, so its ending must not count towards the limit.
  EXPECT_TRUE(accepted(fits + "\r\n"));
  EXPECT_TRUE(accepted(fits));
}

TEST(ScriptLimits, ABadLineIsQuotedShortWithItsUnprintableBytesEscaped) {
  const ScriptError e = error_of("1 \x01\xff jump\t" + std::string(500, 'z') + "\n");
  EXPECT_EQ(e.line, 1);
  EXPECT_EQ(e.message.find('\x01'), std::string::npos);
  EXPECT_EQ(e.message.find('\xff'), std::string::npos);
  EXPECT_NE(e.message.find("\\x01\\xff"), std::string::npos) << e.message;
  EXPECT_NE(e.message.find("\\x09"), std::string::npos) << e.message;
  EXPECT_LT(e.message.size(), 200u);
  // This works whether char is signed or not: a byte above 0x7f is either negative or too large.
  for (char c : e.message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << e.message;
  EXPECT_EQ(quote_excerpt("a\"b\\c"), R"("a\"b\\c")");
  // The dots stand outside the closing quote, so they cannot be taken for quoted text.
  EXPECT_EQ(quote_excerpt("abcdef", 3), R"("abc"...)");
}

// An endless stream: `line` again and again, or zero bytes when it is "".
class EndlessStream : public std::streambuf {
 public:
  // The text is never empty, which underflow needs to have a first byte to return.
  explicit EndlessStream(std::string line) : text_(line.empty() ? std::string(4096, '\0') : std::move(line)) {}
  uint64_t given = 0;

 protected:
  // It never reports the end, so the reader has to stop by itself. The count grows by whole blocks
  // as they are handed out, so it may run ahead of what was consumed.
  int_type underflow() override {
    given += text_.size();
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
};

TEST(ScriptLimits, AnEndlessStreamIsRefusedWithoutBeingReadWhole) {
  {
    EndlessStream zeros("");  // like /dev/zero
    std::istream in(&zeros);
    auto parsed = read_script(in);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_EQ(std::get<ScriptError>(parsed).line, 1);
    // Zero bytes hold no newline, so this is all one line and the line limit must end it, within
    // 262144 bytes.
    EXPECT_LT(zeros.given, 4 * kMaxScriptLineBytes);
  }
  {
    // Each line is 60003 bytes, under the line limit, so only the limit on the whole script can
    // stop this one.
    EndlessStream comments("# " + std::string(60000, 'c') + "\n");
    std::istream in(&comments);
    auto parsed = read_script(in);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_NE(std::get<ScriptError>(parsed).message.find("larger than 64 MiB"), std::string::npos);
    EXPECT_LT(comments.given, kMaxScriptBytes + 2 * kMaxScriptLineBytes);
  }
}

TEST(ScriptLimits, ReadingInPiecesGivesTheSameScript) {
  // The three-byte mark, the CRLF and the missing final newline are where cutting into pieces
  // could go wrong; a piece of 1 splits the first two.
  const std::string text = "\xEF\xBB\xBF# taps\n10 tap 300 480\r\n12 push remote 1 {\"a\": 1} # kept\n13 key back\n14 up 0";
  const auto whole = parse_script(text);
  ASSERT_TRUE(std::holds_alternative<Script>(whole));
  for (size_t piece : {1, 2, 3, 7, 64}) {
    std::istringstream in(text);
    const auto pieces = read_script(in, piece);
    ASSERT_TRUE(std::holds_alternative<Script>(pieces)) << piece;
    EXPECT_TRUE(std::get<Script>(whole) == std::get<Script>(pieces)) << piece;
  }
}

}  // namespace
}  // namespace toy
