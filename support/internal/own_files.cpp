/*
 * Looks the target's identity up once, then compares it with the open streams and after them the
 * named paths, stopping at the first match.
 */
#include "support/internal/own_files.h"

#include "support/startup.h"

bool IsOwnFile(const platform::PathChar* target,
               std::initializer_list<const platform::PathChar*> named) {
  platform::FileIdentity wanted;
  if (!platform::IdentifyFile(target, wanted)) return false;  // nothing there to overwrite
  platform::FileIdentity own;
  for (const CheckStream* stream : {&InputFile, &OutputFile, &AnswerFile}) {
    // `own` is reused between lookups, so it is compared only after one that succeeded; a failed
    // lookup counts as no match.
    if (stream->IsOpen && platform::IdentifyOpenFile(stream->Handle(), own) && own == wanted) {
      return true;
    }
  }
  for (const platform::PathChar* path : named) {
    if (path != nullptr && platform::IdentifyFile(path, own) && own == wanted) return true;
  }
  return false;
}
