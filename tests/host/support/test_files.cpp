/*
 * Finds the files that tests read or write, starting from two folders that the build passes in as
 * macros, and reads them whole into memory. The screenshot folder lies beside the generated files,
 * not among them.
 */
#include "tests/host/support/test_files.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace support {
namespace {

Bytes ReadFile(const std::filesystem::path& path) {
  // file_size() throws if the file is missing, so a wrong name ends here and not as empty
  // contents.
  Bytes contents(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(contents.data()), std::ssize(contents));
  return contents;
}

}  // namespace

Bytes ReadFixture(std::string_view name) { return ReadFile(std::filesystem::path(FIXTURE_DIR) / name); }

Bytes ReadGenerated(std::string_view name) { return ReadFile(std::filesystem::path(GENERATED_DIR) / name); }

std::filesystem::path BuildFolder() { return std::filesystem::path(GENERATED_DIR).parent_path(); }

std::filesystem::path ScreenshotFile(std::string_view name) {
  const std::filesystem::path folder = BuildFolder() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder / (std::string(name) + ".png");
}

}  // namespace support
