// SPDX-License-Identifier: GPL-3.0-or-later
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
TProgramResult RunProgramAndWait(const std::string& Program, const std::vector<std::string>& Args,
                                 const std::vector<TEnvChange>& Env = {},
                                 std::chrono::seconds TimeLimit = std::chrono::seconds(120));

// A program started in the background with its standard output and error
// going to a file and no input; stopped and waited for when the object goes.
// passFd, when not -1, is handed to the program as its descriptor 3.
class TBackgroundProgram {
 public:
  TBackgroundProgram(const std::string& Program, const std::vector<std::string>& Args,
                     const std::vector<TEnvChange>& Env, const std::string& OutputFile, int PassFd = -1);
  ~TBackgroundProgram();
  TBackgroundProgram(const TBackgroundProgram&) = delete;
  TBackgroundProgram& operator=(const TBackgroundProgram&) = delete;
  int Pid() const { return pid_; }
  // Asks it to end (SIGTERM), kills it when it does not within the limit, and waits.
  void Stop(std::chrono::seconds Limit = std::chrono::seconds(10));

 private:
  int pid_ = -1;
};

// The text's lines, without their line breaks.
std::vector<std::string> SplitLines(const std::string& Text);
