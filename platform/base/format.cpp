#include "platform/base/format.h"

#include <algorithm>

#include "platform/base/number_text.h"

inline namespace platform {
namespace {

using Kind = FormatArgument::Kind;

// A format from another driver's string package must not be able to ask for gigabytes of padding.
constexpr int32_t kWidestField = 1024;

struct Conversion {
  char16_t pad = u' ';
  size_t width = 0;
  bool wide = false;
  char16_t type = u'\0';
};

Text GuidText(const Guid& guid) {
  const auto& tail = guid.data4;
  return Format(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", uint32_t{guid.data1}, uint16_t{guid.data2},
                uint16_t{guid.data3}, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

Text StatusText(Status status) {
  const auto name = StatusName(status);
  return name ? Widen(*name) : Format(u"%S(%X)", "Status Code", status);
}

Text NumberText(uint64_t value, const Conversion& conversion) {
  Text digits;
  if (conversion.type == u'x' || conversion.type == u'X') {
    digits = ValueToString(conversion.wide ? value : static_cast<uint32_t>(value), 16);
    if (conversion.type == u'X') digits = UpperCaseAscii(digits);
  } else {
    const int64_t number = conversion.wide ? static_cast<int64_t>(value) : static_cast<int32_t>(value);
    const auto bits = static_cast<uint64_t>(number);
    digits = number < 0 ? u'-' + ValueToString(0 - bits, 10) : ValueToString(bits, 10);
  }
  return Text(conversion.width - std::min(conversion.width, digits.size()), conversion.pad) + digits;
}

Text ArgumentText(const FormatArgument& argument, const Conversion& conversion) {
  switch (conversion.type) {
    case u's':
    case u'S':
    case u'a':
      if (argument.kind == Kind::kText) return {static_cast<const char16_t*>(argument.data), argument.number};
      if (argument.kind == Kind::kAscii) return Widen({static_cast<const char*>(argument.data), argument.number});
      return {};
    case u'g':
    case u'G': {
      if (argument.kind != Kind::kGuid) return {};
      const Text text = GuidText(*static_cast<const Guid*>(argument.data));
      return conversion.type == u'G' ? UpperCaseAscii(text) : text;
    }
    default:
      if (argument.kind != Kind::kNumber) return {};
      if (conversion.type == u'c') return {static_cast<char16_t>(argument.number)};
      if (conversion.type == u'r') return StatusText(static_cast<Status>(argument.number));
      return NumberText(argument.number, conversion);
  }
}

class Formatter {
 public:
  Formatter(TextView format, std::span<const FormatArgument> arguments) : format_(format), arguments_(arguments) {}

  Text Run() {
    constexpr TextView kTypesWithArgument = u"sSacgGrdixX";
    Text out;
    while (!format_.empty()) {
      if (!Accept(u'%')) {
        out += NextCharacter();
        continue;
      }
      const Conversion conversion = ReadConversion();
      if (conversion.type == u'\0') break;
      if (kTypesWithArgument.find(conversion.type) == TextView::npos) {
        out += conversion.type;
      } else if (const FormatArgument* argument = NextArgument()) {
        out += ArgumentText(*argument, conversion);
      }
    }
    return out;
  }

 private:
  char16_t NextCharacter() {
    if (format_.empty()) return u'\0';
    const char16_t c = format_.front();
    format_.remove_prefix(1);
    return c;
  }

  bool Accept(char16_t c) { return format_.starts_with(c) && NextCharacter() == c; }

  const FormatArgument* NextArgument() {
    return next_argument_ < arguments_.size() ? &arguments_[next_argument_++] : nullptr;
  }

  int32_t ReadWidth() {
    if (Accept(u'*')) {
      const FormatArgument* argument = NextArgument();
      return argument != nullptr && argument->kind == Kind::kNumber ? static_cast<int32_t>(argument->number) : 0;
    }
    return !format_.empty() && IsAsciiDigit(format_.front()) ? EngineStrToInt(format_) : 0;
  }

  Conversion ReadConversion() {
    Conversion conversion;
    if (Accept(u'0')) conversion.pad = u'0';
    conversion.width = std::clamp(ReadWidth(), 0, kWidestField);
    conversion.wide = Accept(u'l');
    conversion.type = NextCharacter();
    return conversion;
  }

  TextView format_;
  std::span<const FormatArgument> arguments_;
  size_t next_argument_ = 0;
};

}  // namespace

Text EngineVSPrint(TextView format, std::span<const FormatArgument> arguments) {
  return Formatter(format, arguments).Run();
}

}  // namespace platform
