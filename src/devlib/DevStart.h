#pragma once
// The checks every device operation starts with, and the report of a failed operation.
#include <cstdint>
#include <string>

namespace zuv::devlib {

// ZUV_DEVICE_OK for the driver's ZUV_DRIVER_OK; any other code is shown to the user and fails,
// and one that is no known failure (below 0) is named in the box and the log.
int32_t ReportResult(const std::string& operation, int32_t code);

// Each exported device operation starts its failure report afresh.
void StartOperationReport();

// "<operation> Device Failed" in the "Programmer Result" box, with the reason, when there is
// one, on its second line and as a warning in the log. An operation shows that box once: a
// second failure of the same operation is only logged.
void ReportOperationFailure(const std::string& operation, const std::string& reason);

// "Result of last operation: '...'." with the binding's error text, at level 2.
void LogLastResult();

// ZUV_DEVICE_FAILED when start lies past last or past end; an end past last is lowered to last.
int32_t CheckDeviceRange(int32_t start, int32_t& end, int32_t last);

// A selected device and a valid range; end may be lowered.
bool PassesCommonStart(int32_t start, int32_t& end);

// True when the ID matches, the check is skipped or the user goes on with a wrong one; false
// when the ID cannot be read or the user declines.
bool CheckDeviceID(int32_t row);

} // namespace zuv::devlib
