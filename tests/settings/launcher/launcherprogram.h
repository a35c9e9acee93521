#pragma once

// The small program the launcher tests start: the test binary runs it instead of the tests
// when the scenario variable is set, so each start is a fresh process with its own HOME.
namespace launchertest {

/// Names the scenario the program plays ("full", "nooptions", "postprocess", "restart").
extern const char *const kScenarioVariable;
/// Where the run step writes its JSON report of what the launcher set up.
extern const char *const kReportVariable;
/// First argument of a start that only records its arguments and working folder into the
/// file named by the second argument (the queued starts use it).
extern const char *const kRecordArgument;

extern const char *const kApplicationName;
extern const char *const kApplicationVersion;
/// Lines the program writes so that the tests can find them in the log.
extern const char *const kRunStepLine;
extern const char *const kWarningLine;
extern const char *const kApplicationGoneLine;

bool isChild(int argc, char **argv);
int runChild(int &argc, char **argv);

} // namespace launchertest
