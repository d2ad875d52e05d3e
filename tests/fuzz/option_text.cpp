// An option text of another driver's form, read in both coded forms, alone and as the status of a drop-down.
#include "gui/widgets/option_text.h"

#include "platform/base/byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(BytesAt(data, size));
  const std::vector<char16_t> units = *in.ReadArray<char16_t>(in.remaining() / sizeof(char16_t));
  const TextView option(units.data(), units.size());
  const auto within = [&](TextView part) {
    return part.empty() || (part.data() >= option.data() && part.end() <= option.end());
  };
  if (const auto coloured = gui::ParseColouredOption(option)) CHECK(within(coloured->text));

  const gui::Options options{{u"Enabled", u"Disabled", Text(option)}};
  const auto status = gui::ParseStatus(options);
  CHECK(!status || status->text.size() <= option.size());
  CHECK(gui::CountChoices(options) == (gui::IsBracketCodedText(option) ? 2u : 3u));
  return 0;
}
