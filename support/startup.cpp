/*
 * Holds the constant-initialized, initially closed streams; start-up itself is the protocol's.
 */
#include "support/startup.h"

#include "support/protocols/protocol.h"

CheckStream InputFile;
CheckStream OutputFile;
CheckStream AnswerFile;

void StartCheck(int argc, char* argv[]) { protocol::Start(argc, argv); }
