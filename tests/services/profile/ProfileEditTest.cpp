/*
 * Checks the rules behind the profile editor without any UI: typed text is filtered by
 * ValidateText, Details gives what would be saved, and HasChanges compares both name and avatar
 * with the starting values.
 */
#include "services/profile/ProfileEdit.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(ProfileEditTest, TheFieldKeepsOnlyWhatANameMayHold) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"a{b},c", "abc"}, // the server's separators never reach it
        {"J.Doe", ""},     // reads as a web address
        {"   ", "   "},    // spaces stay, and are no name
        {"Domino Dan", "Domino Dan"},
    };
    for (const auto& each : cases) {
        // A fresh edit for each case, so an emptied name cannot come from the text before it.
        ProfileEdit edit("Guest 1001", "01");
        EXPECT_EQ(edit.ValidateText(each.typed), each.shown) << each.typed;
        EXPECT_EQ(edit.Details().NewName, each.shown) << "Save sends what the field shows";
    }
}

TEST(ProfileEditTest, AChangeIsANameOrAnAvatarThatDiffersWithANameThatIsNotBlank) {
    ProfileEdit edit("Guest 1001", "01");
    EXPECT_FALSE(edit.HasChanges());

    edit.ValidateText("Dan");
    edit.SelectAvatar("01");
    EXPECT_TRUE(edit.HasChanges()) << "picking the current avatar again keeps the name edit";

    edit.ValidateText("Guest 1001");
    edit.SelectAvatar("05");
    EXPECT_TRUE(edit.HasChanges()) << "the current name typed again keeps the new avatar";
    EXPECT_EQ(edit.Details().NewName, "Guest 1001");
    EXPECT_EQ(edit.Details().NewAvatarId, "05");

    // The name is already back to "Guest 1001" here, so the avatar is the last difference.
    edit.SelectAvatar("01");
    EXPECT_FALSE(edit.HasChanges()) << "a name taken back and the avatar picked back leave nothing to save";

    edit.SelectAvatar("05");
    // Avatar "05" does differ, yet the blank name holds back the whole save.
    edit.ValidateText("  ");
    EXPECT_FALSE(edit.HasChanges()) << "a blank name cannot be saved";
}

} // namespace
} // namespace zuviva
