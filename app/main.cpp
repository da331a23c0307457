// The game executable: reads its command line and runs the game (app/GameRun.h).
// --quick-start zeroes the logo time and the delay before the table, unpaces the frames and ends
// the run once the first round is dealt (the start-up benchmark).
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
    gin::CommandLine commandLine;
    std::string error;
    switch (gin::ParseCommandLine(argc, argv, commandLine, error)) {
        case gin::ParseOutcome::Help:
            std::fputs(gin::Usage("gin_rummy").c_str(), stdout);
            return gin::kExitHelp;
        case gin::ParseOutcome::Error:
            std::fprintf(stderr, "gin_rummy: %s\n%s", error.c_str(), gin::Usage("gin_rummy").c_str());
            return gin::kExitUsage;
        case gin::ParseOutcome::Run: break;
    }
    return gin::RunGame(commandLine);
}
