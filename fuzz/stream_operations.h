// One operation of the stream fuzzers (fuzz_stream.cpp on a file, fuzz_pipe.cpp on a pipe), run on
// the real stream and on the plain model (reading_model.h) alike: the operation's byte chooses
// the call and its character sets; each value is compared with the model's, and a call the model
// says must fail is announced through `fails` before the stream makes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/in_process.h"
#include "fuzz/reading_model.h"
#include "fuzz/real_oracle.h"
#include "support/char_set.h"
#include "support/stream.h"

inline const std::string kAllBytes = [] {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  return all;
}();

inline const std::string_view kSets[8] = {
    "",  "\t\n\r ", "0123456789",     "+-$", std::string_view("\0\f\v\x1b\x7f\x80\x9b\xff", 8),
    " ", kAllBytes, "abcdefABCDEFxyz"};
inline constexpr char kFill[8] = {' ', '\n', '0', 'a', '\r', '\t', '1', '\0'};

// `what` is built only for a finding.
template <class What>
inline void Require(bool ok, const What& what) {
  if (!ok) throw Finding{what()};
}

template <class T>
inline const T& Value(const Outcome<T>& outcome) {
  return std::get<T>(outcome);
}

// What a call needs of the bytes after the model's position once it has run, told to `ready`
// just before the stream makes it: nothing (AtEnd), the look-ahead after it (position + 1), the
// bytes up to the position and no more (a line, whose line feed is taken without the byte after
// it), or a line end's look-ahead (position + 1, and one more after a carriage return).
enum NeedKind : std::uint8_t { nkNothing, nkLookAhead, nkLine, nkLineEnd };

// `fails(outcome)` tells whether the model's outcome is a failure (and sets up its expected
// ending); `trace()` describes the run for a finding; `ready(NeedKind)` runs between the model's
// step and the stream's. `calls` gets the call's description.
template <class Fails, class Trace, class Ready>
void ApplyOperation(std::uint8_t op, CheckStream& stream, ReadingModel& model, std::string& calls,
                    const Fails& fails, const Trace& trace, const Ready& ready) {
  const std::string_view first = kSets[(op >> 3) & 7];
  const std::string_view second = kSets[(op >> 6) * 2 + 1];  // blanks, +-$, space, letters
  switch (op & 7) {
    case 1: {
      // The reads beyond the original ones, chosen by the operation's other bits.
      switch ((op >> 3) & 7) {
        case 1: {
          // A range wide enough that both sides of each limit are easy to write.
          constexpr std::int64_t kMin = -(std::int64_t{1} << 40), kMax = 999999999999;
          calls += " ReadInteger64InRange(-2^40, 999999999999)";
          const Outcome<std::int64_t> want = model.ReadInteger64InRange(kMin, kMax);
          const bool fail = fails(want);
          ready(nkLookAhead);
          const std::int64_t got = stream.ReadInteger64InRange(kMin, kMax, "v");
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
          break;
        }
        case 0: {
          calls += " ReadInteger64";
          const Outcome<std::int64_t> want = model.ReadInteger64();
          const bool fail = fails(want);
          ready(nkLookAhead);
          const std::int64_t got = stream.ReadInteger64();
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
          break;
        }
        case 2: {
          calls += " ReadReal";
          Outcome<std::string> token = model.RealToken();
          std::string why;
          if (const auto* text = std::get_if<std::string>(&token)) {
            if (oracle::RealIsRight(*text, std::nullopt, why)) {
              token = ReadingModel::NotReal(*text);  // the oracle says: not a real
            }
          }
          const bool fail = fails(token);
          ready(nkLookAhead);
          const double got = stream.ReadReal();
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(oracle::RealIsRight(Value(token), got, why),
                  [&] { return trace() + " gave a wrong value: " + why; });
          break;
        }
        case 4: {
          // A line or a token up to a bound: below the buffer's size, or beyond it.
          const bool line = (op >> 6) % 2 == 0;
          const std::size_t max = (op >> 6) < 2 ? 300 : 70000;
          calls +=
              std::string(line ? " ReadLineUpTo(" : " ReadTokenUpTo(") + std::to_string(max) + ")";
          const Outcome<std::string> want =
              line ? model.ReadLineUpTo(max) : model.ReadTokenUpTo(max);
          const bool fail = fails(want);
          ready(line ? nkLine : nkLookAhead);
          const std::string got =
              line ? stream.ReadLineUpTo(max, "s") : stream.ReadTokenUpTo(max, "s");
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] {
            return trace() + " gave " + Visible(got) + ", model " + Visible(Value(want));
          });
          break;
        }
        case 3: {
          calls += " ReadLine";
          const Outcome<std::string> want = model.ReadLine();
          const bool fail = fails(want);
          ready(nkLine);
          const Text got = stream.ReadLine();
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got.View() == Value(want), [&] {
            return trace() + " gave " + Visible(got.View()) + ", model " + Visible(Value(want));
          });
          break;
        }
        case 5: {
          calls += " SeekLineEnd";
          const bool want = model.SeekLineEnd();
          ready(nkLineEnd);
          Require(stream.SeekLineEnd() == want, [&] { return trace() + " differs"; });
          break;
        }
        case 6: {
          calls += " AtLineEnd";
          ready(nkLineEnd);
          Require(stream.AtLineEnd() == model.AtLineEnd(), [&] { return trace() + " differs"; });
          break;
        }
        case 7: {
          calls += " ReadIntegerInRange(-5, 100)";
          const Outcome<std::int32_t> want = model.ReadIntegerInRange(-5, 100);
          const bool fail = fails(want);
          ready(nkLookAhead);
          const std::int32_t got = stream.ReadIntegerInRange(-5, 100, "v");
          Require(!fail, [&] { return trace() + " returned instead of failing"; });
          Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
          break;
        }
      }
      break;
    }
    case 0: {
      calls += " ReadInteger";
      const Outcome<std::int32_t> want = model.ReadInteger();
      const bool fail = fails(want);
      ready(nkLookAhead);
      const std::int32_t got = stream.ReadInteger();
      Require(!fail,
              [&] { return trace() + " returned " + std::to_string(got) + " instead of failing"; });
      Require(got == Value(want), [&] {
        return trace() + " gave " + std::to_string(got) + ", model " + std::to_string(Value(want));
      });
      break;
    }
    case 2: {
      calls += " ReadToken(" + Visible(first) + ", " + Visible(second) + ")";
      const Outcome<std::string> want = model.ReadToken(first, second);
      const bool fail = fails(want);
      ready(nkLookAhead);
      const Text got = stream.ReadToken(CharSet(first), CharSet(second));
      Require(!fail, [&] { return trace() + " returned instead of failing"; });
      Require(got.View() == Value(want), [&] {
        return trace() + " gave " + Visible(got.View()) + ", model " + Visible(Value(want));
      });
      break;
    }
    case 3: {
      calls += " SeekEnd";
      const bool want = model.SeekEnd();
      ready(nkLookAhead);
      Require(stream.SeekEnd() == want, [&] { return trace() + " differs"; });
      break;
    }
    case 4: {
      calls += " NextChar";
      const Outcome<unsigned char> want = model.NextChar();
      const bool fail = fails(want);
      ready(nkLookAhead);
      const unsigned char got = stream.NextChar();
      Require(!fail, [&] { return trace() + " returned instead of failing"; });
      Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
      break;
    }
    case 5: {
      calls += " CurrentChar";
      const Outcome<unsigned char> want = model.CurrentChar();
      const bool fail = fails(want);
      ready(nkLookAhead);
      const unsigned char got = stream.CurrentChar();
      Require(!fail, [&] { return trace() + " returned instead of failing"; });
      Require(got == Value(want), [&] { return trace() + " gave " + std::to_string(got); });
      break;
    }
    case 6: {
      calls += " SkipChars(" + Visible(first) + ")";
      model.SkipChars(first);
      ready(nkLookAhead);
      stream.SkipChars(CharSet(first));
      break;
    }
    case 7:
      calls += " AtEnd";
      ready(nkNothing);
      break;
  }
}
