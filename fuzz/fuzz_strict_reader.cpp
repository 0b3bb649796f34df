// Fuzzes the validators' strict reader over arbitrary bytes: the bytes become standard input of a
// validator of the problem-package protocol, a sequence of strict reads runs on it, and each is
// compared with a plain model written here from the reading rules (support/strict_reader.h):
// every value read (ReadIntegers' too), and for the first read that breaks a rule the exit code 43
// and the place "standard input:<line>:<column>: " at the start of the one line on standard error.
// A file that passes every read must be judged valid (exit 42, nothing shown) by FinishValidation.
//
// Input: the operation count, the operations (two bytes each: the read, its parameter), a
// padding flag, then the file. With the padding, the file is preceded by a line of about
// 128 KiB of letters, read first as one token, so that the reads cross the buffer's end.

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/in_process.h"
#include "support/validator.h"

namespace {

template <class What>
void Require(bool ok, const What& what) {
  if (!ok) throw Finding{what()};
}

constexpr std::int64_t kRanges[8][2] = {
    {0, 9},
    {-5, 100},
    {1, 1},
    {-1000000, 0},
    {INT64_MIN, INT64_MAX},
    {0, INT64_MAX},
    {INT64_MIN, -1},
    {-99999999, 99999999},
};
constexpr double kRealRanges[4][2] = {{-1, 1}, {0, 1000}, {-1e300, 1e300}, {0.5, 0.5}};
constexpr const char* kSets[4] = {"abcdefghijklmnopqrstuvwxyz", "0123456789", "-+.,:;!?", "aA"};
const std::initializer_list<std::string_view> kWords = {"YES", "NO", "N", "YESNO"};

bool IsSeparator(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The plain model: a position in the whole file, its line and the offset the line starts at.
struct Model {
  std::string_view file;
  std::size_t at = 0;
  std::int64_t line = 1;
  std::size_t lineStart = 0;

  std::string Place() const {
    return "standard input:" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1) +
           ": ";
  }
  std::string_view Token() const {
    std::size_t end = at;
    while (end < file.size() && !IsSeparator(file[end])) ++end;
    return file.substr(at, end - at);
  }
  bool Byte(char c) {
    if (at >= file.size() || file[at] != c) return false;
    ++at;
    if (c == '\n') {
      ++line;
      lineStart = at;
    }
    return true;
  }
  std::optional<std::int64_t> Integer(std::int64_t min, std::int64_t max) {
    const std::string_view t = Token();
    std::size_t i = !t.empty() && t[0] == '-';
    const std::string_view digits = t.substr(i);
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    for (char c : digits) {
      if (!IsDigit(c)) return std::nullopt;
    }
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    if (i == 1 && digits == "0") return std::nullopt;
    std::uint64_t magnitude = 0;  // 19 digits at most: below 2^64
    for (char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    const std::uint64_t limit = std::uint64_t{1} << 63;
    if (magnitude > (i == 1 ? limit : limit - 1)) return std::nullopt;
    const std::int64_t value = i == 0               ? static_cast<std::int64_t>(magnitude)
                               : magnitude == limit ? INT64_MIN
                                                    : -static_cast<std::int64_t>(magnitude);
    if (value < min || value > max) return std::nullopt;
    at += t.size();
    return value;
  }
  std::optional<double> Real(double min, double max, const RealFormat& format) {
    const std::string_view t = Token();
    if (t.size() > 400 + format.MaxDecimals) return std::nullopt;
    std::size_t i = !t.empty() && t[0] == '-';
    const std::size_t whole = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == whole || (i - whole > 1 && t[whole] == '0')) return std::nullopt;
    bool zero = t.substr(whole, i - whole).find_first_not_of('0') == std::string_view::npos;
    std::size_t decimals = 0;
    if (i < t.size() && t[i] == '.') {
      const std::size_t point = ++i;
      while (i < t.size() && IsDigit(t[i])) ++i;
      decimals = i - point;
      if (decimals == 0) return std::nullopt;
      zero = zero && t.substr(point, decimals).find_first_not_of('0') == std::string_view::npos;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      if (!format.Exponent) return std::nullopt;
      ++i;
      if (i < t.size() && t[i] == '-') ++i;
      const std::size_t first = i;
      while (i < t.size() && IsDigit(t[i])) ++i;
      if (i == first) return std::nullopt;
    }
    if (i != t.size() || (whole == 1 && zero)) return std::nullopt;
    if (decimals < format.MinDecimals || decimals > format.MaxDecimals) return std::nullopt;
    const std::string text(t);
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
    at += t.size();
    return value;
  }
};

StrictReader& reader = ValidatedFile;  // FinishValidation reads it to its end
std::string fileName;

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::size_t count = std::min<std::size_t>(data[0] % 16, (size - 2) / 2);
  const std::uint8_t* operations = data + 1;
  const bool padded = (operations[2 * count] & 1) != 0;
  const std::size_t padding = 128 * 1024 - 64 + (operations[2 * count] >> 1);
  const std::string_view rest(reinterpret_cast<const char*>(operations + 2 * count + 1),
                              size - 2 * count - 2);
  std::string file = padded ? std::string(padding, 'x') + "\n" : std::string();
  file += rest;
  if (fileName.empty()) fileName = ScratchDirectory() + "/validated";
  WriteScratchFile(fileName, file);

  Model model{file};
  std::optional<std::string> broken;  // the place of the first read the model refuses
  const std::optional<Ending> ending = RunInProcess([&] {
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    struct Closer {
      int fd;
      ~Closer() { close(fd); }
    } closer{fd};
    reader.Attach(fd, "standard input");
    if (padded) {
      Require(reader.ReadToken(CharSet("x"), 0, 1 << 20, "padding").size() == padding,
              [] { return std::string("the padding token"); });
      reader.ReadLineEnd();
      model.at = padding + 1;
      model.line = 2;
      model.lineStart = model.at;
    }
    // The vector ReadIntegers reads into when the parameter's bit 5 asks for one kept.
    std::vector<std::int64_t> kept{7, 7, 7};
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t op = operations[2 * k];
      const std::uint8_t p = operations[2 * k + 1];
      broken = model.Place();
      switch (op % 8) {
        case 0:
          if (!model.Byte(' ')) return reader.ReadSpace();
          reader.ReadSpace();
          break;
        case 1:
          if (!model.Byte('\n')) return reader.ReadLineEnd();
          reader.ReadLineEnd();
          break;
        case 2:
          if (model.at != file.size()) return reader.ReadEnd();
          reader.ReadEnd();
          break;
        case 3: {
          const auto [min, max] = kRanges[p % 8];
          const std::optional<std::int64_t> expected = model.Integer(min, max);
          const std::int64_t got = reader.ReadInteger(min, max, "v");
          Require(expected && *expected == got, [&] {
            return "ReadInteger gave " + std::to_string(got) + ", the model " +
                   (expected ? std::to_string(*expected) : "an error");
          });
          break;
        }
        case 4: {
          const auto [min, max] = kRealRanges[p % 4];
          const RealFormat format{.MinDecimals = (p >> 2) % 3u,
                                  .MaxDecimals = (p >> 2) % 3u + (p >> 4) % 4u,
                                  .Exponent = (p & 0x40) != 0};
          const std::optional<double> expected = model.Real(min, max, format);
          const double got = reader.ReadReal(min, max, "r", format);
          Require(expected && std::memcmp(&*expected, &got, sizeof got) == 0, [&] {
            return "ReadReal gave " + std::to_string(got) + ", the model " +
                   (expected ? std::to_string(*expected) : "an error");
          });
          break;
        }
        case 5: {
          const CharSet chars(kSets[p % 4]);
          const std::size_t least = (p >> 2) % 3;
          const std::size_t most = least + (p >> 4) % 5;
          const std::string_view t = model.Token();
          bool fits = t.size() >= least && t.size() <= most;
          for (char c : t) fits = fits && chars.Contains(static_cast<unsigned char>(c));
          const std::string got(reader.ReadToken(chars, least, most, "s"));
          Require(fits && got == t, [&] { return "ReadToken gave \"" + Visible(got) + "\""; });
          model.at += t.size();
          break;
        }
        case 6: {
          const std::string_view t = model.Token();
          std::size_t index = 0;
          for (std::string_view word : kWords) {
            if (word == t) break;
            ++index;
          }
          const std::size_t got = reader.ReadWord(kWords, "w");
          Require(index < kWords.size() && got == index,
                  [&] { return "ReadWord gave " + std::to_string(got); });
          model.at += t.size();
          break;
        }
        case 7: {
          const std::size_t n = p % 4;
          const auto [min, max] = kRanges[(p >> 2) % 8];
          std::vector<std::int64_t> expected;
          bool fits = true;
          for (std::size_t i = 0; fits && i < n; ++i) {
            broken = model.Place();
            if (i > 0 && !model.Byte(' ')) {
              fits = false;
              break;
            }
            broken = model.Place();
            const std::optional<std::int64_t> v = model.Integer(min, max);
            fits = v.has_value();
            if (fits) expected.push_back(*v);
          }
          if (fits) {
            broken = model.Place();
            fits = model.Byte('\n');
          }
          if ((p >> 5) & 1) {
            reader.ReadIntegers(kept, n, min, max, "a");
          } else {
            kept = reader.ReadIntegers(n, min, max, "a");
          }
          const std::vector<std::int64_t>& got = kept;
          Require(fits && got == expected,
                  [&] { return "ReadIntegers gave " + std::to_string(got.size()) + " values"; });
          break;
        }
      }
    }
    broken.reset();
    FinishValidation();
  });
  // Every way out of the reads ends the process: a read the model refuses must not return.
  Require(ending.has_value(), [&] {
    return broken ? "a read the model refuses returned, at " + *broken
                  : std::string("FinishValidation returned");
  });
  if (!broken && model.at == file.size()) {
    Require(ending->ExitCode == 42 && ending->Console.empty(), [&] {
      return "exit " + std::to_string(ending->ExitCode) +
             " on a file the model takes: " + Visible(ending->Console);
    });
    return;
  }
  // The model took every read but the end of the file is not there.
  if (!broken) broken = model.Place();
  Require(ending->ExitCode == 43, [&] { return "exit " + std::to_string(ending->ExitCode); });
  Require(ending->Console.rfind(*broken, 0) == 0 && ending->Console.back() == '\n' &&
              ending->Console.find('\n') == ending->Console.size() - 1,
          [&] { return "expected " + *broken + "…, shown " + Visible(ending->Console); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportFindings([&] { Run(data, size); });
  return 0;
}
