#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"
#include "tests/host/support/update_server.h"
#include "tests/sim/firmware.h"
#include "update/net/addresses.h"
#include "update/net/dns_message.h"
#include "update/net/http_response.h"
#include "update/net/update_index.h"
#include "update/net/zip_archive.h"

namespace update {
namespace {

TEST(Ipv4Text, TakesFourPartsAndNothingElse) {
  EXPECT_EQ(ParseIPv4Text(u" 192.168.001.010\r\n"), (Ipv4Address{192, 168, 1, 10}));
  for (const TextView bad : {u"", u"256.1.1.1", u"1.2.3", u"1..2.3", u"1.2.3.4x", u"1.2.3.-4"}) {
    EXPECT_FALSE(ParseIPv4Text(bad));
  }
}

TEST(Dns, AsksForOneAddress) {
  EXPECT_EQ(*BuildDnsQuery(0x1234, "a.bc"),
            MakeBytes({0x12, 0x34, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 2, 'b', 'c', 0, 0, 1, 0, 1}));
  EXPECT_FALSE(BuildDnsQuery(1, std::string(32, 'x')));
  EXPECT_FALSE(BuildDnsQuery(1, "a..b"));
}

TEST(Dns, RefusesEveryAnswerThatIsNotOurs) {
  const Bytes query = *BuildDnsQuery(0x1234, "a.bc");
  const Bytes answer = support::MakeDnsAnswer(query, {1, 2, 3, 4});
  EXPECT_EQ(*DnsCheckResponse(query, answer), (Ipv4Address{1, 2, 3, 4}));

  for (size_t size = 0; size < answer.size(); ++size)
    EXPECT_FALSE(DnsCheckResponse(query, ByteSpan(answer).first(size)));
  const size_t last_record = answer.size() - 16;
  const std::pair<size_t, int> changes[] = {
      {1, 0x35},              // Another transaction.
      {2, 0x01},              // A query, not a response.
      {13, 'x'},              // Another name.
      {18, 1},                // Question type 0x0101.
      {last_record + 2, 1},   // Answer type 0x0101.
      {last_record + 11, 3},  // An address of three bytes.
  };
  for (const auto& [offset, value] : changes) {
    Bytes changed = answer;
    changed[offset] = static_cast<std::byte>(value);
    EXPECT_FALSE(DnsCheckResponse(query, changed)) << offset;
  }
}

TEST(HttpResponse, IsGatheredHoweverItIsSplit) {
  constexpr std::string_view kText = "HTTP/1.1 200 OK\r\nX-Content-Length: 9\r\ncontent-length:5\r\n\r\nhello and more";
  for (size_t piece = 1; piece <= kText.size(); ++piece) {
    HttpResponse response;
    for (size_t at = 0; at < kText.size(); at += piece) ASSERT_OK(response.Feed(AsciiBytes(kText.substr(at, piece))));
    ASSERT_TRUE(response.complete());
    EXPECT_EQ(AsciiView(response.TakeBody()), "hello");
  }
}

TEST(HttpResponse, FailsAtOnceWhenItCannotBeUsed) {
  const std::string cases[] = {
      "HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx",  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",          "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n", "HTTP/1.1 200 OK\r\n" + std::string(20000, 'x'),
  };
  for (const std::string& text : cases) EXPECT_EQ(HttpResponse().Feed(AsciiBytes(text)), Status::kFailure);
}

std::string Entry(std::string_view version, std::string_view path, std::string_view end = "\r\n") {
  std::string text;
  for (const auto& [tag, value] :
       {std::pair{"<version>\t", version}, {"<release-date> ", "17/6/2019"}, {"<path> ", path}}) {
    text.append(tag).append(value).append(end);
  }
  return text;
}

TEST(UpdateIndex, PutsTheFirstOfTheNewestInFront) {
  const auto entries = AnalyzeIdx(Entry("3001", "\\a\\old.zip") + Entry("3202", "/pub/files/new.zip", "\n") +
                                  Entry("3202", "\\a\\twin.zip") + Entry("3101", "\\a\\mid.zip"));
  ASSERT_EQ(entries.size(), 4u);
  const UpdateIndexEntry& newest = entries.front();
  EXPECT_EQ(std::tie(newest.version, newest.rom_path, newest.name), std::tuple(3202u, u"/pub/files", u"new.zip"));
  EXPECT_EQ(std::tie(newest.day, newest.month, newest.year), std::tuple(17, 6, 19));
}

TEST(UpdateIndex, AnEntryThatIsIncompleteOrUnsafeLendsNothingToTheOthers) {
  const std::string cases[] = {
      "<version> 9000\r\n<release-date> 1/1/2020\r\n",
      Entry("9000", "no-separator"),
      Entry("9000", "/a b/c.zip"),
      Entry("9000", "/a\rHost:x/c.zip"),
      Entry("9000", "/" + std::string(99, 'x')),
      Entry("", "/a/c.zip"),
  };
  for (const std::string& bad : cases) {
    const auto entries = AnalyzeIdx(bad + Entry("1700", "\\a\\good.zip"));
    ASSERT_EQ(entries.size(), 1u) << bad;
    EXPECT_EQ(entries[0].version, 1700u);
  }
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += Entry("1", "/a");
  EXPECT_EQ(AnalyzeIdx(twenty + Entry("2", "/b")).front().version, 1u);
}

TEST(Zip, EveryKindOfDamageIsACrcError) {
  sim::Firmware firmware;
  const std::string content(300, 'x');
  const std::string archive = support::MakeZip("A.CAP", AsciiBytes(content));
  EXPECT_EQ(AsciiView(UnzipRom(AsciiBytes(archive))->content), content);

  for (size_t size = 0; size < archive.size(); ++size) {
    EXPECT_EQ(UnzipRom(AsciiBytes(archive).first(size)).status(), Status::kCrcError);
  }
  // The CRC, both sizes up and down, the lengths of name and extra field, and the data.
  const std::pair<size_t, char> changes[] = {{14, 0}, {18, 2}, {21, 1}, {23, 0}, {25, 0x7F}, {27, 1}, {29, 1}, {35, 7}};
  for (const auto& [offset, value] : changes) {
    std::string changed = archive;
    changed[offset] = value;
    EXPECT_EQ(UnzipRom(AsciiBytes(changed)).status(), Status::kCrcError) << offset;
  }
}

// An archiver writing into a pipe leaves the sizes and CRC of the local header unknown: `zip - NEW.CAP | cat`,
// `zip - - < NEW.CAP | cat` (which also marks the entry as large) and `7z a -tzip -so x.zip NEW.CAP | cat`. 7-Zip's
// ordinary archive is among them for comparison.
TEST(Zip, ReadsWhatArchiversWroteIntoAPipe) {
  sim::Firmware firmware;
  const Bytes content = support::ReadFixture("archives/NEW.CAP");
  const struct {
    const char* name;
    TextView entry_name;
    bool streamed;  // Then the sizes are at the very end, and any cut loses them.
  } cases[] = {{"infozip_pipe.zip", u"NEW.CAP", true},
               {"infozip_stdin.zip", u"-", true},
               {"7zip_pipe.zip", u"NEW.CAP", true},
               {"7zip.zip", u"NEW.CAP", false}};
  for (const auto& [name, entry_name, streamed] : cases) {
    SCOPED_TRACE(name);
    const Bytes archive = support::ReadFixture("archives/" + std::string(name));
    const Result<ZipEntry> entry = UnzipRom(archive);
    ASSERT_OK(entry);
    EXPECT_EQ(entry->name, entry_name);
    EXPECT_EQ(entry->content, content);
    for (size_t size = 0; streamed && size < archive.size(); ++size) {
      ASSERT_EQ(UnzipRom(ByteSpan(archive).first(size)).status(), Status::kCrcError) << size;
    }
  }
}

}  // namespace
}  // namespace update
