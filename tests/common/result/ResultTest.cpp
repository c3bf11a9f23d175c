/*
 * Checks how results carry a success flag, an error and a value, how they print, and how typed and
 * untyped forms convert into each other. The untyped form holds its value in a std::any, so going
 * back to a typed result depends on the stored type.
 */
#include "common/result/Result.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

std::exception_ptr Error(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Both returns rely on implicit conversion: an int becomes a success and an exception pointer
// becomes a failure.
Result<int> Parse(bool good) {
    if (good)
        return 5;
    return Error("bad number");
}

TEST(Result, PrintsFlagErrorAndValue) {
    EXPECT_EQ(Result<>::Success().ToString(), "isSuccess:True error:");
    EXPECT_EQ(Result<>().ToString(), "isSuccess:False error:");
    EXPECT_THAT(Result<>::Failure(Error("boom")).ToString(), StartsWith("isSuccess:False error:"));
    EXPECT_THAT(Result<>::Failure(Error("boom")).ToString(), HasSubstr("runtime_error: boom"));
    EXPECT_EQ(Result<int>::Success(5).ToString(), "isSuccess:True error: value:5");
    EXPECT_THAT(Result<std::string>::Failure(Error("x")).ToString(), EndsWith(" value:"));
}

TEST(Result, ConvertsFromValuesAndErrors) {
    const Result<int> good = Parse(true);
    const Result<int> bad = Parse(false);
    EXPECT_TRUE(good.isSuccess);
    EXPECT_EQ(good.value, 5);
    EXPECT_TRUE(bad.isFailure());
    // A failed result still has a value, the default one for its type.
    EXPECT_EQ(bad.value, 0);
    EXPECT_TRUE(bad.error);

    // Even a null exception pointer makes a failure, so the flag cannot be derived from whether an
    // error is present.
    const Result<> noError = std::exception_ptr();
    EXPECT_FALSE(noError.isSuccess);
    EXPECT_FALSE(noError.error);
    EXPECT_FALSE(Result<int>().isSuccess);
}

TEST(Result, ConvertsBetweenTypedAndUntyped) {
    const Result<> untyped = Result<int>::Success(5).ToResult();
    ASSERT_TRUE(untyped.isSuccess);
    EXPECT_EQ(std::any_cast<int>(untyped.value), 5);
    EXPECT_TRUE(Result<int>::Failure(Error("x")).ToResult().isFailure());

    EXPECT_EQ(Result<>::Success(7).ToResult<int>().value, 7);
    // The stored int is not converted to text; a mismatched type throws.
    EXPECT_THROW((void)Result<>::Success(7).ToResult<std::string>(), std::bad_any_cast);
    // A success without a value is no mismatch and yields the default, here an empty string.
    const Result<std::string> empty = Result<>::Success().ToResult<std::string>();
    EXPECT_TRUE(empty.isSuccess);
    EXPECT_EQ(empty.value, "");
    EXPECT_TRUE(Result<>::Failure(Error("x")).ToResult<int>().isFailure());
}

} // namespace
} // namespace zuviva
