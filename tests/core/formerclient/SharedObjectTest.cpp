/*
 * Tests the reading of Flash shared object files at three levels: the byte reader, the parser on
 * top of it, and the helpers that find a file on a phone and take settings out of it. Most parser
 * tests build their bytes with FileOf and hand them to ParseBytes, while deviceData.sol is the
 * sample of a whole file. The search folders are static state of FlashSharedObjectUtils, so the
 * test that changes them empties them again at its end.
 */
#include "core/formerclient/SharedObject.h"

#include <gmock/gmock.h>

#include "core/formerclient/FlashSharedObjectUtils.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace zuviva {
namespace {

using namespace std::string_literals;

using flash::SharedObject;
using flash::SharedObjectParser;
using flash::SOReader;
using testing::HasSubstr;
namespace SOTypes = flash::SOTypes;

const std::filesystem::path SavedSettings = ZUVIVA_SOURCE_DIR "/tests/core/formerclient/data/deviceData.sol";

/// A file of the given entries under a header whose size field says `extra` bytes more or less than they take.
std::string FileOf(const std::string& entries, int extra = 0) {
    const std::string name = "so";
    std::string rest = "TCSO";
    // The length is passed explicitly because the literal holds zero bytes; without it the string
    // would end at the first one and be empty.
    rest += std::string("\x00\x04\x00\x00\x00\x00", 6);
    // The two bytes in front of the name are its length, so another name needs them changed as
    // well.
    rest += std::string("\x00\x02", 2) + name + std::string("\x00\x00\x00\x03", 4) + entries;
    // The size counts what follows the size field itself: 18 bytes of fixed parts with this name,
    // plus the entries. One entry of 4 bytes gives 22, and an extra of -1 makes the header say 21.
    const auto size = static_cast<std::uint32_t>(static_cast<int>(rest.size()) + extra);
    std::string file = "\x00\xBF"s;
    // The four size bytes are written by hand with the highest first, so the result does not
    // depend on the byte order of the machine.
    file += static_cast<char>(size >> 24);
    file += static_cast<char>((size >> 16) & 0xFF);
    file += static_cast<char>((size >> 8) & 0xFF);
    file += static_cast<char>(size & 0xFF);
    return file + rest;
}

// Lets the exceptions of the parser through to the caller, which the tests of damaged input rely
// on.
SharedObject ParseBytes(const std::string& bytes) {
    SOReader reader = SOReader::FromBytes(bytes);
    return SharedObjectParser::Parse(reader);
}

TEST(SOReader, ReadsVariableLengthIntegersOfOneToFourBytes) {
    struct Case {
        std::string bytes;
        std::int32_t value;
    };
    // A set high bit in the first three bytes says that another byte follows, and each of those
    // bytes gives 7 bits: 81 00 is 1 * 128 + 0. A fourth byte gives all its 8 bits, which makes 29
    // in total. The top one of these is the sign, so four FF bytes are -1, while BF FF FF FF
    // leaves it clear and stays positive.
    const Case cases[] = {
        {"\x05", 5},
        {std::string("\x81\x00", 2), 128},
        {"\xFF\xFF\xFF\xFF", -1},
        {"\xFF\xFF\x7F", 2'097'151},
        {"\xBF\xFF\xFF\xFF", 0x0FFFFFFF},
    };
    for (const auto& [bytes, value] : cases) {
        SOReader reader = SOReader::FromBytes(bytes);
        EXPECT_EQ(reader.ReadCompressedInt(), value) << testing::PrintToString(bytes);
        // The position must stop right behind the integer, or whatever is read next would start in
        // the wrong place.
        EXPECT_EQ(reader.pos, bytes.size());
    }
    // The high bit of 81 promises a second byte that is not there.
    SOReader cut = SOReader::FromBytes("\x81");
    EXPECT_THROW(cut.ReadCompressedInt(), std::out_of_range);
}

TEST(SharedObjectParser, ReadsTheFormerClientsSavedSettings) {
    const SharedObject so = SharedObjectParser::Parse(SavedSettings);
    ASSERT_EQ(so.values.size(), 8u);
    EXPECT_EQ(so.Get("deviceId").string_val, "5f0c-91aa-d00d");
    EXPECT_EQ(so.Get("fxSound").type, SOTypes::TYPE_BOOL_FALSE);
    EXPECT_TRUE(so.Get("bgSound").bool_val);
    EXPECT_EQ(so.Get("gamesPlayed").int_val, 1234);
    EXPECT_DOUBLE_EQ(so.Get("musicVolume").double_val, 0.75);
    EXPECT_EQ(so.Get("lastLanguage").string_val, "he") << "a string by reference to the table";
    EXPECT_EQ(so.Get("nickname").type, SOTypes::TYPE_NULL);
    EXPECT_EQ(so.Get("missing"), flash::SOValue{});

    const BgFlashSharedObject settings(so);
    EXPECT_EQ(settings.deviceId, "5f0c-91aa-d00d");
    EXPECT_EQ(settings.languageIso, "he");
    // These fields are optionals, so comparing with false also proves that a value was found; an
    // absent setting would not be equal to it.
    EXPECT_EQ(settings.sfx, false);
    EXPECT_EQ(settings.music, true);
}

// Keys and strings start with an integer whose lowest bit tells the two forms apart. 0F is 7 * 2 +
// 1, an inline text of 7 bytes that also joins the table; 00 is a reference to entry 0. The type
// byte follows the key, 03 for true and 02 for false, and a zero byte closes the entry. The
// literals are split after an escape because a letter such as b would otherwise be read as a
// further hex digit.
TEST(SharedObjectParser, SharesOneStringTableBetweenKeysAndValues) {
    // "bgSound" inline and true, then the same key by reference to entry 0.
    const SharedObject so = ParseBytes(FileOf("\x0F"
                                              "bgSound\x03\x00"
                                              "\x00\x02\x00"s));
    ASSERT_EQ(so.values.size(), 2u);
    EXPECT_EQ(so.values[0].key, "bgSound");
    EXPECT_TRUE(so.values[0].bool_val);
    EXPECT_EQ(so.values[1].key, "bgSound");
    EXPECT_FALSE(so.values[1].bool_val);

    // A string value that refers past the table is none, and the next entry is still read.
    const SharedObject dangling = ParseBytes(FileOf("\x03"
                                                    "a\x06\x08\x00"
                                                    "\x03"
                                                    "b\x03\x00"s));
    // The value 08 has its lowest bit clear and so refers to entry 4, while the table holds just
    // the key a. The two bytes are consumed all the same, which keeps the reader in step for b.
    ASSERT_EQ(dangling.values.size(), 2u);
    EXPECT_EQ(dangling.values[0].string_val, std::nullopt);
    EXPECT_TRUE(dangling.values[1].bool_val);

    // A key that refers past the table is an error.
    EXPECT_THROW(ParseBytes(FileOf("\x02\x03\x00"s)), std::out_of_range);
}

TEST(SharedObjectParser, StopsAtTheSizeOfTheHeaderAndSkipsUnknownTypes) {
    const std::string entry = "\x03"
                              "a\x03\x00"s;
    // Bytes after the stated size are not read, and a last trailing byte at that size is not needed.
    const SharedObject shorter = ParseBytes(FileOf(entry + entry, -1) + "junk");
    // The two entries make 26 bytes after the size field and the header says 25, so the limit
    // falls just before the zero byte that closes the second entry.
    ASSERT_EQ(shorter.values.size(), 2u);
    // A type of its own is kept with its key; its value is skipped up to the next zero byte.
    const SharedObject unknown = ParseBytes(FileOf("\x03"
                                                   "u\x09xyz\x00"s +
                                                   entry));
    ASSERT_EQ(unknown.values.size(), 2u);
    EXPECT_EQ(unknown.values[0].type, 9);
    EXPECT_EQ(unknown.values[1].key, "a");
    // A size past the data ends in an error, not a read past it.
    EXPECT_THROW(ParseBytes(FileOf(entry, 10)), std::out_of_range);
    // The data ends after the first of the four size bytes.
    EXPECT_THROW(ParseBytes("\x00\xBF\x00"s), std::out_of_range);
}

TEST(FlashSharedObjectUtils, ReadsTheFourSettingsOfAFileWithOnlyTheEffectsSwitch) {
    const SharedObject so = ParseBytes(FileOf("\x0F"
                                              "fxSound\x02\x00"s));
    const BgFlashSharedObject settings(so);
    EXPECT_EQ(settings.sfx, false);
    EXPECT_EQ(settings.music, std::nullopt);
    EXPECT_EQ(settings.deviceId, std::nullopt);
    EXPECT_EQ(settings.languageIso, std::nullopt);

    // Both getters overwrite their argument even when they fail: the old text becomes none and the
    // true flag becomes false. A caller therefore cannot pass a default in and expect to keep it.
    std::optional<std::string> text = "old";
    EXPECT_FALSE(FlashSharedObjectUtils::GetStringProperty(so, "fxSound", text)) << "not a text";
    EXPECT_EQ(text, std::nullopt);
    bool flag = true;
    EXPECT_FALSE(FlashSharedObjectUtils::GetBoolProperty(so, "bgSound", flag));
    EXPECT_FALSE(flag);
}

TEST(FlashSharedObjectUtils, FindsTheFileOnEachPhoneOnlyUnderTheFoldersThatAreSet) {
    using enum FormerClientPhone;
    EXPECT_EQ(BuildPhone(), Android) << "the build is the phone platform the servers know";
    engine::TemporaryFolder root;
    const auto container = root.Path() / "Container";
    const auto persistentData = container / "Documents";
    // Only the data root is named here, so even a real phone has no complete folder to look in and
    // the load fails.
    FlashSharedObjectUtils::folders = {.dataRoot = root.Path()};
    const auto unset = FlashSharedObjectUtils::LoadSharedObject("deviceData", Android, persistentData);
    ASSERT_FALSE(unset.isSuccess);
    EXPECT_THAT(ErrorText(unset.error), HasSubstr("deviceData SharedObject No shared object file was found at path:"));
    EXPECT_THAT(ErrorText(FlashSharedObjectUtils::LoadSharedObject("deviceData", None, persistentData).error),
                HasSubstr("deviceData not on mobile or in editor"));

    FlashSharedObjectUtils::folders = {.dataRoot = root.Path(), .packageFolder = "air.old", .appFolder = "old"};
    const std::string object = "Local Store/#SharedObjects/Vantrel.swf/deviceData.sol";
    struct Case {
        FormerClientPhone phone;
        std::filesystem::path path;
    };
    // The two phones start from different places: Android from the data root and the package
    // folder, iOS from the directory that holds the persistent data folder. The app folder and the
    // rest of the path below it are the same.
    for (const auto& [phone, expected] : {Case{Android, root.Path() / "air.old/old" / object},
                                          Case{Ios, container / "Library/Application Support/old" / object}}) {
        const auto path = FlashSharedObjectUtils::folders.SharedObjectPath("deviceData", phone, persistentData);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->lexically_normal(), expected.lexically_normal());
        std::filesystem::create_directories(path->parent_path());
        std::filesystem::copy_file(SavedSettings, *path);
        const auto loaded = FlashSharedObjectUtils::LoadSharedObject("deviceData", phone, persistentData);
        ASSERT_TRUE(loaded.isSuccess) << ErrorText(loaded.error);
        EXPECT_EQ(loaded.value.values.size(), 8u);

        // Cut to 40 bytes, the file is still found, but its header promises more than is left. The
        // failure then comes back as a result with an error text instead of an exception.
        std::filesystem::resize_file(*path, 40);
        const auto damaged = FlashSharedObjectUtils::LoadSharedObject("deviceData", phone, persistentData);
        ASSERT_FALSE(damaged.isSuccess);
        EXPECT_THAT(ErrorText(damaged.error), HasSubstr("deviceData SharedObject Parse error. "));
    }
    FlashSharedObjectUtils::folders = {};
}

} // namespace
} // namespace zuviva
