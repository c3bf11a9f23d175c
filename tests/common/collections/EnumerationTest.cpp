/*
 * Checks how Enumeration numbers, compares and looks up the static members of the classes built on
 * it. Ids run from 0 separately in each class and follow the order in which the members are
 * constructed, so the definitions below fix the values that the tests expect.
 */
#include "common/collections/Enumeration.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class Colour : public Enumeration<Colour> {
public:
    static const Colour Red;
    static const Colour Green;
    static const Colour Blue;

private:
    using Enumeration::Enumeration;
};
// Static members in one source file are constructed in the order of their definitions, so swapping
// these lines would change the ids even with the declarations above left alone.
const Colour Colour::Red{"R"};
const Colour Colour::Green{"G"};
const Colour Colour::Blue{"B"};

class Shape : public Enumeration<Shape> {
public:
    static const Shape Circle;

private:
    using Enumeration::Enumeration;
};
const Shape Shape::Circle{"circle"};

enum class Mode { A, B, C, D };

TEST(Enumeration, NumbersMembersPerClassInDeclarationOrder) {
    EXPECT_EQ(Colour::Red.id(), 0);
    EXPECT_EQ(Colour::Green.id(), 1);
    EXPECT_EQ(Colour::Blue.id(), 2);
    EXPECT_EQ(Shape::Circle.id(), 0);
    EXPECT_THAT(Colour::GetAll(), testing::ElementsAre(&Colour::Red, &Colour::Green, &Colour::Blue));
    EXPECT_EQ(Colour::Blue.ToString(), "B");
}

TEST(Enumeration, ComparesByIdAndCopiesAsTheSameMember) {
    const Colour copy = Colour::Green;
    EXPECT_EQ(copy, Colour::Green);
    EXPECT_NE(&copy, &Colour::Green);
    EXPECT_NE(Colour::Red, Colour::Green);
    EXPECT_LT(Colour::Red, Colour::Blue);
}

TEST(Enumeration, FindsMembersByExactName) {
    EXPECT_EQ(&Colour::FromDisplayName("G"), &Colour::Green);
    EXPECT_THROW(Colour::FromDisplayName("g"), std::logic_error);
    try {
        Colour::FromDisplayName("X");
        FAIL();
    } catch (const std::logic_error& failure) {
        // The pattern leaves room before Colour because the reported name may carry its
        // namespaces.
        EXPECT_THAT(failure.what(), testing::MatchesRegex("'X' is not a valid display name in .*Colour"));
    }
    EXPECT_EQ(ToInt(Mode::D), 3);
}

} // namespace
} // namespace zuviva
