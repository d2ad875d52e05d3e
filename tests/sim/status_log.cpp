/*
 * Sorts each report as it arrives: string data becomes a line of text, and the rest is kept as a
 * pair of type and value.
 */
#include "tests/sim/status_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/sim/binding.h"

namespace sim {

StatusLog::StatusLog() {
  // The callback keeps `this`, so the log must stay in place while its protocol is in use.
  protocol_.ReportStatusCode =
      Efi([this](uint32_t type, uint32_t value, uint32_t, const Guid*, const uefi::StatusCodeData* data) {
        if (data && data->type == uefi::StatusCodeStringData::kType) {
          AddLine(reinterpret_cast<const uefi::StatusCodeStringData*>(data)->ascii);
        } else {
          codes.push_back({type, value});
        }
        return Status::kSuccess;
      });
}

bool StatusLog::Contains(std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
}

void StatusLog::AddLine(std::string line) {
  // Only one newline goes: "a\n\n" keeps its first.
  if (line.ends_with('\n')) line.pop_back();
  // A failed check aborts right after its line, before any test could look.
  if (std::getenv("SIM_LOG") || line.find("check failed") != line.npos) std::fprintf(stderr, "%s\n", line.c_str());
  lines.push_back(std::move(line));
}

}  // namespace sim
