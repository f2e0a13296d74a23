// Runs a program as a child process and collects what it wrote and how it ended.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct TEnvChange {
  std::string Name;
  std::optional<std::string> Value;  // nullopt: removed from the child's environment
};

struct TProgramResult {
  int ExitStatus = -1;  // -1 when the program did not exit normally (signal, time-out)
  std::string Out;
  std::string Err;
};

// The child gets this process's environment with the changes applied and reads
// no input. A child still running after the time limit is killed.
TProgramResult RunProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<TEnvChange>& env = {},
                                 std::chrono::seconds timeLimit = std::chrono::seconds(120));

// The text's lines, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);
