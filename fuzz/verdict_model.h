// A plain model of how the checker ends, for the fuzzers: from the code and comment handed to
// FinishCheck, the exit code, the console bytes (standard error that is not a terminal) and the
// result file bytes.
#pragma once

#include <optional>
#include <string>

#include "fuzz/reading_model.h"
#include "support/cp866.h"

struct ExpectedEnding {
  int ExitCode;
  std::string Console;
  std::optional<std::string> ResultFile;  // the bytes written, or nothing when none is written
};

// `onlyBlanksLeft` is what the test for extra output would find for code 0. `resultFile` is the
// result file's name, empty when there is none; `resultWritable` whether creating it works.
inline ExpectedEnding ExpectedFinish(int code, std::string comment, bool onlyBlanksLeft,
                                     const std::string& resultFile, bool resultWritable) {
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

  ExpectedEnding ending{0, "", std::nullopt};
  if (!failed && !resultFile.empty()) {
    if (resultWritable) {
      ending.ResultFile = ".Result Number = " + std::to_string(code) +
                          "\r\n.Result Description = " + description +
                          "\r\n.Check Comments = " + comment + "\r\n";
      return ending;
    }
    failed = true;
    comment =
        Cut255(std::string("Невозможно создать файл с результатом проверки "_cp866) + resultFile);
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
