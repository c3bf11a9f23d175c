/*
 * Tests the readers and writers for three text formats: URL queries, XML and CSV. The CSV part
 * goes from parsing strings through reading files to reading them asynchronously, where workers
 * read and the main thread receives the rows while frames run. The file tests write their own
 * input into the temporary folder and remove it afterwards.
 */
#include "common/data/HttpUtils.h"
#include "common/data/XmlTools.h"
#include "dormant/common/data/CsvReader.h"

#include "../../engine/async/AsyncFixture.h"
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(HttpUtils, ReadsQueriesAsTheyStand) {
    // A part needs exactly one equals sign, so b and c=2=3 are dropped, while =4 counts with an
    // empty name. The second a replaces the value of the first but keeps its place, which gives
    // a=5 before the empty name.
    EXPECT_THAT(HttpUtils::ParseQueryParams("zuviva://open?a=1&b&c=2=3&=4&a=5"),
                ElementsAre(Pair("a", "5"), Pair("", "4")));
    // The fragment after # is cut off and the percent escape stays undecoded.
    EXPECT_THAT(HttpUtils::ParseQueryParams("https://host/p?x=a%20b#top"), ElementsAre(Pair("x", "a%20b")));
    EXPECT_TRUE(HttpUtils::ParseQueryParams("https://host/p?").empty());
    EXPECT_TRUE(HttpUtils::ParseQueryParams("https://host/p").empty());
}

TEST(HttpUtils, WritesQueriesInOrder) {
    QueryParams params;
    EXPECT_EQ(HttpUtils::CreateQueryParamsString(params), "");
    params["recovery"] = "1";
    params["retry"] = "1";
    EXPECT_EQ(HttpUtils::CreateQueryParamsString(params), "?recovery=1&retry=1");
    EXPECT_EQ(HttpUtils::CreateQueryParamsString({{"k", ""}}), "?k=");
}

TEST(XMLTools, RepairsAmpersandsAndTrimsToTheTags) {
    // Text before the first tag and after the last one goes. The named entities stay, and only the
    // bare ampersand is escaped.
    EXPECT_EQ(XMLTools::EncodeAmp("x<a>R&D &amp; &lt;</a>y"), "<a>R&amp;D &amp; &lt;</a>");
    // Without tags nothing is trimmed. A numeric reference does not count as an entity here, so
    // its ampersand is escaped too.
    EXPECT_EQ(XMLTools::EncodeAmp("R&D &#38;"), "R&amp;D &amp;#38;");
    EXPECT_EQ(XMLTools::EncodeAmp("<a/>"), "<a/>");
}

struct Server {
    std::string host;
    int port = 0;

    static Server FromXml(const pugi::xml_node& node) {
        const pugi::xml_attribute port = node.attribute("port");
        // A missing attribute would read as 0 through as_int, so it has to be tested first.
        // ParseXmlString passes this failure on to its caller as XmlError.
        if (!port)
            throw std::invalid_argument("a server needs a port");
        return {node.attribute("host").as_string(), port.as_int()};
    }
};

TEST(XMLTools, ReadsTypesAndReportsFailures) {
    const Server server = XMLTools::ParseXmlString<Server>(R"(<server host="example" port="7000"/>)");
    EXPECT_EQ(server.host, "example");
    EXPECT_EQ(server.port, 7000);
    EXPECT_THROW(XMLTools::ParseXmlString<Server>("<server host="), XmlError);
    EXPECT_THROW(XMLTools::ParseXmlString<Server>(R"(<server host="x"/>)"), XmlError);
}

TEST(CSVReader, ReadsRowsAfterTheHeader) {
    EXPECT_TRUE(CSVReader::Parse<std::string>("name,value").empty());
    // All three line endings close a row and empty lines give none. Quotes have no special
    // meaning, so the quoted text splits at its comma and both halves keep their quote mark.
    EXPECT_THAT(CSVReader::Parse<std::string>("h\r\na,,b\n\n\"x,y\"\rlast\n"),
                ElementsAre(ElementsAre("a", "", "b"), ElementsAre("\"x", "y\""), ElementsAre("last")));
    // Rows may differ in length; the short one is not padded.
    EXPECT_THAT(CSVReader::Parse<int>("a,b\n1,2\n3\n"), ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
    EXPECT_THROW(CSVReader::Parse<int>("a\n1\nx\n"), std::invalid_argument);
}

TEST(CSVReader, ReadsFiles) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zuviva-csv-test.csv";
    engine::WriteFileAtomically(path, "a,b\n1.5,2\n");
    EXPECT_THAT(CSVReader::ReadFile<float>(path), ElementsAre(ElementsAre(1.5f, 2.0f)));
    std::filesystem::remove(path);
    EXPECT_THROW(CSVReader::ReadFile<float>(path), engine::FileError);
}

using CSVReaderAsync = engine::AsyncFixture;

TEST_F(CSVReaderAsync, DeliversRowsOnTheMainThreadAndLogsWhatCannotBeRead) {
    const auto folder = std::filesystem::temp_directory_path();
    const auto good = folder / "zuviva-csv-async-good.csv";
    const auto bad = folder / "zuviva-csv-async-bad.csv";
    const auto missing = folder / "zuviva-csv-async-missing.csv";
    engine::WriteFileAtomically(good, "a,b\n1,2\n");
    engine::WriteFileAtomically(bad, "a\nx\n");
    // A file left over from an earlier run would turn the missing case into a readable one.
    std::filesystem::remove(missing);

    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> rows;
    int calls = 0;
    auto collect = [&](std::vector<std::vector<int>> read) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        rows = std::move(read);
        ++calls;
    };
    CSVReader::ReadFileAsync<int>(good, collect);
    CSVReader::ReadFileAsync<int>(bad, collect);
    CSVReader::ReadFileAsync<int>(missing, collect);
    EXPECT_EQ(calls, 0) << "nothing is delivered before a frame runs";

    // The reads run on real workers, so frames run until all three have answered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // One delivery and two logged errors make the three answers. The deadline keeps a lost answer
    // from hanging the test.
    while (calls + errors.size() < 3 && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(rows, ElementsAre(ElementsAre(1, 2)));
    ASSERT_EQ(errors.size(), 2u);
    // The workers may finish in any order, so the messages are compared without regard to order.
    EXPECT_THAT(errors, testing::UnorderedElementsAre(testing::HasSubstr("missing.csv: no such table"),
                                                      testing::HasSubstr("bad.csv: the table cannot be read")));
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

} // namespace
} // namespace zuviva
