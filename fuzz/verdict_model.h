// A plain model of how the checker ends, for the fuzzers: from the code and comment handed to
// FinishCheck, the exit code, the console bytes (standard error that is not a terminal) and the
// bytes of the file the verdict goes into, in the judging protocol the fuzzer is built for
// (FUZZ_PROTOCOL: 0 the original, 1 the problem-package protocol, 2 the Polygon family, 3 ejudge).
#pragma once

#include <iconv.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/reading_model.h"
#include "support/cp866.h"

#ifndef FUZZ_PROTOCOL
#define FUZZ_PROTOCOL 0
#endif
enum class ModelProtocol { kOriginal = 0, kKattis = 1, kPolygon = 2, kEjudge = 3 };
inline constexpr ModelProtocol kModelProtocol = static_cast<ModelProtocol>(FUZZ_PROTOCOL);
// Whether a byte 26 ends a file: in the original protocol only.
inline constexpr bool kModelEndsAt26 = kModelProtocol == ModelProtocol::kOriginal;

struct ExpectedEnding {
  int ExitCode;
  std::string Console;
  std::optional<std::string> ResultFile;  // the bytes written, or nothing when none is written
};

// The UTF-8 that the judges of every protocol but the original are shown for code page 866 bytes:
// each byte as iconv converts it, and each control byte as the text screen's picture of it.
inline std::string ModelGlyphs(std::string_view cp866) {
  static const std::array<std::string, 256> table = [] {
    static const char* const kControls[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                              "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                              "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
    std::array<std::string, 256> glyphs;
    const iconv_t converter = iconv_open("UTF-8", "CP866");
    if (converter == reinterpret_cast<iconv_t>(-1)) std::abort();
    for (int b = 0; b < 256; ++b) {
      if (b < 32) {
        glyphs[b] = kControls[b];
        continue;
      }
      if (b == 127) {
        glyphs[b] = "⌂";
        continue;
      }
      char in = static_cast<char>(b);
      char out[8];
      char* from = &in;
      char* to = out;
      std::size_t fromLeft = 1;
      std::size_t toLeft = sizeof out;
      if (iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
        std::abort();
      }
      glyphs[b] = std::string(out, sizeof out - toLeft);
    }
    iconv_close(converter);
    return glyphs;
  }();
  std::string utf8;
  for (char c : cp866) utf8 += table[static_cast<unsigned char>(c)];
  return utf8;
}

// The failure comment for a verdict file that cannot be created.
inline std::string CannotCreate(const std::string& name) {
  return Cut255(std::string("Невозможно создать файл с результатом проверки "_cp866) + name);
}

// `word`, then a blank and the comment's glyphs when there is a comment, then a line end.
inline std::string ModelLine(const std::string& word, const std::string& comment) {
  return word + (comment.empty() ? std::string() : " " + ModelGlyphs(comment)) + "\n";
}

// The verdict (already chosen: `code` after the test for extra output) in the protocol of this
// build other than the original. `resultFile` names the report file of the Polygon family (empty:
// none) and the judge message of the problem-package protocol.
inline ExpectedEnding ProtocolEnding(int code, const std::string& description,
                                     const std::string& comment, bool failed,
                                     const std::string& resultFile, bool resultWritable,
                                     const std::string& points) {
  const std::string failure = "ОШИБКА";  // UTF-8 already
  switch (kModelProtocol) {
    case ModelProtocol::kKattis:
      if (failed) return {1, ModelLine(failure, comment), std::nullopt};
      return {code == 0 ? 42 : 43, "", ModelLine(ModelGlyphs(description), comment)};
    case ModelProtocol::kPolygon: {
      std::string word = failed            ? "FAIL"
                         : code == 0       ? "ok"
                         : code == 1       ? "wrong answer"
                         : code == 2       ? "wrong output format"
                         : !points.empty() ? "points " + points + " " + ModelGlyphs(description)
                                           : "wrong answer " + ModelGlyphs(description);
      const int exitCode = failed ? 3 : code == 0 ? 0 : code == 2 ? 2 : !points.empty() ? 7 : 1;
      const std::string line = ModelLine(word, comment);
      if (resultFile.empty()) return {exitCode, line, std::nullopt};
      if (resultWritable) return {exitCode, "", line};
      return {3, ModelLine("FAIL", CannotCreate(resultFile)), std::nullopt};
    }
    case ModelProtocol::kEjudge:
    case ModelProtocol::kOriginal: break;
  }
  // ejudge's partial solution with a score (whose value goes to standard output, not modelled).
  const int exitCode = failed ? 6 : code == 0 ? 0 : code == 2 ? 4 : !points.empty() ? 7 : 5;
  return {exitCode, ModelLine(failed ? failure : ModelGlyphs(description), comment), std::nullopt};
}

// `onlyBlanksLeft` is what the test for extra output would find for code 0. `resultFile` is the
// result file's name, empty when there is none; `resultWritable` whether creating it works.
// `points` is the score of partial credit where the judge scores ("0.5"; empty: none).
inline ExpectedEnding ExpectedFinish(int code, std::string comment, bool onlyBlanksLeft,
                                     const std::string& resultFile, bool resultWritable,
                                     const std::string& points = "") {
  std::string description;
  bool failed = false;
  if (code == 0 && !onlyBlanksLeft) {
    code = 2;
    comment = std::string("Лишняя информация в выходном файле"_cp866);
    description = std::string("PE Неверный формат вывода"_cp866);
  } else if (code == 0) {
    description = "ok";
  } else if (code == 1) {
    description = std::string("WA Неверный ответ"_cp866);
  } else if (code == 2) {
    description = std::string("PE Неверный формат вывода"_cp866);
  } else if (code == 3 || code == 4) {
    failed = true;
    comment = std::string("Неверный код результата проверки"_cp866);
  } else if (code == 5) {
    failed = true;
  } else if (code == 6) {
    description = std::string("PC Частично верный ответ"_cp866);
  } else {
    description = "PC" + std::to_string(code - 6) + std::string(" Частично верный ответ"_cp866);
  }

  if (kModelProtocol != ModelProtocol::kOriginal) {
    return ProtocolEnding(code, description, comment, failed, resultFile, resultWritable, points);
  }
  ExpectedEnding ending{0, "", std::nullopt};
  if (!failed && !resultFile.empty()) {
    if (resultWritable) {
      ending.ResultFile = ".Result Number = " + std::to_string(code) +
                          "\r\n.Result Description = " + description +
                          "\r\n.Check Comments = " + comment + "\r\n";
      return ending;
    }
    failed = true;
    comment = CannotCreate(resultFile);
  }
  if (failed) {
    code = 5;
    description = std::string("ОШИБКА"_cp866);
  }
  ending.ExitCode = code & 0xFF;
  ending.Console = description + Cut255(" " + comment + " \r\n");
  return ending;
}

// How a stream error ends the check: judged by whose file it is.
inline ExpectedEnding ExpectedStreamError(const StreamFailure& failure, bool outputFile,
                                          const std::string& name,
                                          const std::string& resultFile = "",
                                          bool resultWritable = true) {
  if (outputFile) {
    return ExpectedFinish(failure.Code, failure.Message, true, resultFile, resultWritable);
  }
  return ExpectedFinish(5, Cut255(failure.Message + " (" + name + ")"), true, resultFile,
                        resultWritable);
}
