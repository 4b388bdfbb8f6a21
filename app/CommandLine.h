#pragma once
#include <string>

#include "engine/platform/Harness.h"

enum class CommandLineAction { Run, Exit, Fail };

struct CommandLineResult {
    CommandLineAction action = CommandLineAction::Run;
    std::string output; // help or version text for Exit, a one-line reason for Fail
};

CommandLineResult parseCommandLine(int argc, char** argv, platform::HarnessOptions& options);
