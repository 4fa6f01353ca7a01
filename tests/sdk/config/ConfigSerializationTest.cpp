/*
 * Feeds small pieces of JSON to ReadRecord, ReadRecordInto and WriteRecord and checks which
 * members change, which keep their values, what is written back and what is logged. Sample is the
 * common subject: its initializers are the baseline, so a member that the JSON leaves out or gets
 * wrong must still show its starting value. Inner and Shape are the nested and polymorphic parts
 * of it, with Circle as the registered subclass of Shape. The fixture's Read names the record
 * "sample", and the warning counts search the world's log for paths that begin with that name.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "eng/scene/Component.h"
#include "eng/testing/TestWorld.h"
#include "sdk/config/serialization/ConfigSerialization.h"
#include "sdk/config/serialization/CustomConverters.h"

namespace {

using sdk::configuration::MemberTable;
using sdk::configuration::ReadRecord;
using sdk::configuration::WriteRecord;

struct Inner {
    int A = 1;
    int B = 2;
    static void Describe(MemberTable<Inner>& m) { m.Add("A", &Inner::A).Add("B", &Inner::B); }
};

struct Shape {
    // The virtual destructor makes Shape polymorphic, which the dynamic_cast to Circle and the
    // typeid check on the object's real class depend on.
    virtual ~Shape() = default;
    float Size = 1.0f;
    static void Describe(MemberTable<Shape>& m) { m.Add("Size", &Shape::Size); }
};
struct Circle : Shape {
    float Radius = 0.5f;
    // This Describe hides the one in Shape, so the inherited Size is listed again here; without it
    // a Circle's own table would hold Radius alone.
    static void Describe(MemberTable<Circle>& m) { m.Add("Size", &Shape::Size).Add("Radius", &Circle::Radius); }
};

// The starting values are mostly non-zero, so a member that kept its default can be told from one
// that was cleared. Polymorphic, Padding, Kind and Owner start as null, which lets the tests see
// whether reading creates an object or finds a type.
struct Sample {
    std::vector<int> List{1, 2};
    std::vector<int> Array{7, 8};
    std::map<std::string, int> Dictionary{{"kept", 1}};
    std::map<int, std::string> IntKeys{{1, "one"}};
    std::set<std::string> Set{"x"};
    Inner Nested;
    std::shared_ptr<Inner> Shared = std::make_shared<Inner>();
    std::shared_ptr<Shape> Polymorphic;
    int Number = 3;
    std::string Text = "text";
    eng::Color Colour{1, 1, 1, 1};
    eng::Color32 Colour32{1, 2, 3, 4};
    eng::Vector3 Position{1, 2, 3};
    eng::RectInt Area{1, 2, 3, 4};
    std::shared_ptr<eng::RectOffset> Padding;
    sdk::configuration::AssetReference Asset{"old"};
    const sdk::TypeEntry* Kind = nullptr;
    eng::Component* Owner = nullptr;
    eng::AnimationCurve Curve;
    static void Describe(MemberTable<Sample>& m) {
        // List and Array have the same C++ type, so the choice between appending and replacing
        // comes from Add or AddArray here and not from the member's declaration.
        m.Add("List", &Sample::List)
            .AddArray("Array", &Sample::Array)
            .Add("Dictionary", &Sample::Dictionary)
            .Add("IntKeys", &Sample::IntKeys)
            .Add("Set", &Sample::Set)
            .Add("Nested", &Sample::Nested)
            .Add("Shared", &Sample::Shared)
            .Add("Polymorphic", &Sample::Polymorphic)
            .Add("Number", &Sample::Number)
            .Add("Text", &Sample::Text)
            .Add("Colour", &Sample::Colour)
            .Add("Colour32", &Sample::Colour32)
            .Add("Position", &Sample::Position)
            .Add("Area", &Sample::Area)
            .Add("Padding", &Sample::Padding)
            .Add("Asset", &Sample::Asset)
            .Add("Kind", &Sample::Kind)
            .Add("Owner", &Sample::Owner)
            .Add("Curve", &Sample::Curve);
    }
};

// Matches the text anywhere in a message of exactly this level. Callers put the quotation marks
// into the text, so 'sample.List' with both quotes matches that path and no longer one.
int CountLogsContaining(eng::World& world, eng::LogLevel level, std::string_view text) {
    int n = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == level && e.message.find(text) != std::string_view::npos) ++n;
    return n;
}

class ConfigSerializationTest : public ::testing::Test {
protected:
    // Runs before each test, so the same class and tag are registered again whenever several tests
    // share a process.
    void SetUp() override { sdk::configuration::DerivedTypes<Shape>::Register<Circle>("Tests.Circle"); }
    std::shared_ptr<Sample> Read(const eng::Json& json) { return ReadRecord<Sample>(json, "sample"); }
    // The opening quote and the dot limit the count to warnings about members of the record that
    // Read names "sample"; other warnings in the world's log are left out.
    int Warnings() { return CountLogsContaining(world, eng::LogLevel::Warning, "'sample."); }
    // The test framework builds a new fixture for each test, so the log counted by Warnings starts
    // with this world.
    eng::testing::World world;
};

TEST_F(ConfigSerializationTest, ListsAppendWhileArraysDictionariesAndSetsAreReplaced) {
    // JSON object keys are text, so IntKeys is given "2" and the reader has to turn it into the
    // int key 2. Number is left out on purpose, for the default check at the end.
    const auto s = Read({{"List", {3, 4, 5}},
                         {"Array", {9}},
                         {"Dictionary", {{"new", 2}}},
                         {"IntKeys", {{"2", "two"}}},
                         {"Set", {"y"}}});
    EXPECT_EQ(s->List, (std::vector<int>{1, 2, 3, 4, 5})) << "the constructor's two entries and the JSON's three";
    EXPECT_EQ(s->Array, (std::vector<int>{9}));
    EXPECT_EQ(s->Dictionary, (std::map<std::string, int>{{"new", 2}}));
    EXPECT_EQ(s->IntKeys, (std::map<int, std::string>{{2, "two"}}));
    EXPECT_EQ(s->Set, (std::set<std::string>{"y"}));
    EXPECT_EQ(s->Number, 3) << "absent members keep their defaults";
}

TEST_F(ConfigSerializationTest, NestedRecordsAreFilledInPlace) {
    const auto before = std::make_shared<Sample>();
    // Kept only to compare addresses. A reader that made a new Inner could still produce the right
    // numbers, and this pointer is what would show the difference.
    const Inner* shared = before->Shared.get();
    // Each nested object names one of its two members. The other one, Nested.A at 1 and Shared.B
    // at 2, shows that filling in place leaves unnamed members alone.
    sdk::configuration::ReadRecordInto(eng::Json{{"Nested", {{"B", 5}}}, {"Shared", {{"A", 9}}}}, *before, "sample");
    EXPECT_EQ(before->Nested.A, 1);
    EXPECT_EQ(before->Nested.B, 5);
    EXPECT_EQ(before->Shared.get(), shared) << "the existing object is filled, not replaced";
    EXPECT_EQ(before->Shared->A, 9);
    EXPECT_EQ(before->Shared->B, 2);
}

TEST_F(ConfigSerializationTest, AMemberOfTheWrongShapeKeepsItsValueIsLoggedAndTheRestIsRead) {
    // Three members have a wrong shape and Text is good. In List the first element converts and
    // the second does not, so the result must be 1, 2 and not 1, 2, 1: converted elements may not
    // reach the member until the whole list has succeeded.
    const auto s = Read({{"Nested", 5}, {"Number", "seven"}, {"List", {1, "x"}}, {"Text", "read"}});
    EXPECT_EQ(s->Nested.A, 1);
    EXPECT_EQ(s->Number, 3);
    EXPECT_EQ(s->List, (std::vector<int>{1, 2})) << "a list that fails part-way keeps what it had";
    EXPECT_EQ(s->Text, "read");
    EXPECT_EQ(CountLogsContaining(world, eng::LogLevel::Warning, "'sample.Nested'"), 1);
    EXPECT_EQ(CountLogsContaining(world, eng::LogLevel::Warning, "'sample.Number'"), 1);
    EXPECT_EQ(CountLogsContaining(world, eng::LogLevel::Warning, "'sample.List'"), 1);
    // The three paths above account for the whole total, so Text, or a second message for one of
    // the bad members, added nothing.
    EXPECT_EQ(Warnings(), 3);
}

TEST_F(ConfigSerializationTest, TypeTagsPickOnlyRegisteredSubclasses) {
    // Size is given as the integer 3 and still lands in a float. Both numbers have exact float
    // values, so plain equality is enough below.
    auto s = Read({{"Polymorphic", {{"$type", "Tests.Circle"}, {"Radius", 2.0}, {"Size", 3}}}});
    auto* circle = dynamic_cast<Circle*>(s->Polymorphic.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius, 2.0f);
    EXPECT_EQ(circle->Size, 3.0f);
    EXPECT_EQ(WriteRecord(*s)["Polymorphic"]["$type"], "Tests.Circle");

    s = Read({{"Polymorphic", {{"$type", "std::string"}}}});
    EXPECT_EQ(s->Polymorphic, nullptr) << "a tag naming no registered subclass is a member error";
    // The log covers the earlier read in this test too, so a count of 1 also shows that the
    // Tests.Circle read gave no warning.
    EXPECT_EQ(Warnings(), 1);
    s = Read({{"Polymorphic", {{"Size", 4}}}});
    ASSERT_NE(s->Polymorphic, nullptr);
    // typeid on the dereferenced pointer gives the object's real class, so a Circle would fail
    // here although it is also a Shape.
    EXPECT_EQ(typeid(*s->Polymorphic), typeid(Shape)) << "no tag: the declared class";
    // The tag is written when the object's class differs from the declared one, as with the Circle
    // above, and is left out when they are the same.
    EXPECT_FALSE(WriteRecord(*s)["Polymorphic"].contains("$type"));
}

TEST_F(ConfigSerializationTest, UnsupportedMemberTypesAreNeitherReadNorWritten) {
    const eng::Json written = WriteRecord(Sample{});
    EXPECT_FALSE(written.contains("Owner"));
    EXPECT_FALSE(written.contains("Curve"));
    // Kind is null as well, yet it is written. Owner is therefore missing because of its type and
    // not because of its null value.
    EXPECT_TRUE(written.contains("Kind"));
    // Supplying JSON for these members must stay silent, unlike a wrong shape on a supported
    // member, which costs one warning.
    const auto s = Read({{"Owner", 5}, {"Curve", {{"keys", eng::Json::array()}}}});
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(s->Owner, nullptr);
}

TEST_F(ConfigSerializationTest, EngineValueConvertersWriteAndRead) {
    Sample written;
    // Float channels run from 0 to 1 and are written as two hex digits each in the order red,
    // green, blue, alpha, so 1, 0, 0, 1 becomes FF 00 00 FF. The byte colour below works the same
    // way, with 128 giving 80.
    written.Colour = {1, 0, 0, 1};
    written.Colour32 = {255, 0, 128, 255};
    written.Padding = std::make_shared<eng::RectOffset>(eng::RectOffset{1, 2, 3, 4});
    const eng::Json json = WriteRecord(written);
    EXPECT_EQ(json["Colour"], "#FF0000FF");
    EXPECT_EQ(json["Colour32"], "#FF0080FF");
    // Comparing the dumped text also fixes the order of the keys and the number form: float
    // components print as 1.0, while the integer rectangle prints 1.
    EXPECT_EQ(json["Position"].dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(json["Area"].dump(), R"({"x":1,"y":2,"w":3,"h":4})");
    EXPECT_EQ(json["Padding"].dump(), R"({"top":3,"bottom":4,"right":2,"left":1})");
    EXPECT_EQ(json["Asset"], "old");
    EXPECT_EQ(json["Kind"], nullptr);

    const auto back = Read(json);
    EXPECT_EQ(back->Colour, written.Colour);
    EXPECT_EQ(back->Colour32, written.Colour32);
    // Reading makes its own RectOffset, so the two pointers differ and the values behind them are
    // compared.
    EXPECT_EQ(*back->Padding, *written.Padding);

    struct Case {
        const char* name;
        eng::Json json;
        // Must return void, because the ASSERT macros used inside one of the checks leave the
        // function with a plain return.
        std::function<void(const Sample&)> check;
    };
    const Case cases[] = {
        {"colour object changes only the channels it names",
         {{"Colour", {{"g", 0.5}, {"q", 1}}}},
         [](const Sample& s) {
             // Red, blue and alpha keep their starting 1, and the unknown channel "q" is passed
             // over.
             EXPECT_EQ(s.Colour, (eng::Color{1, 0.5f, 1, 1}));
         }},
        {"colour text that does not parse keeps the colour",
         {{"Colour", "#GG0000"}},
         [](const Sample& s) {
             EXPECT_EQ(s.Colour, (eng::Color{1, 1, 1, 1}));
         }},
        {"short colour codes",
         {{"Colour", "#F00"}},
         [](const Sample& s) {
             // Each short digit stands for a doubled one, so F00 reads as FF0000.
             EXPECT_EQ(s.Colour, (eng::Color{1, 0, 0, 1}));
         }},
        {"Color32 keeps the low 8 bits of a channel",
         {{"Colour32", {{"r", 300}}}},
         [](const Sample& s) {
             // 300 is 256 + 44, so the low 8 bits are 44; the other three channels stay at 2, 3
             // and 4.
             EXPECT_EQ(s.Colour32, (eng::Color32{44, 2, 3, 4}));
         }},
        {"vector components replace one by one",
         {{"Position", {{"y", 5}, {"w", 9}}}},
         [](const Sample& s) {
             EXPECT_EQ(s.Position, (eng::Vector3{1, 5, 3}));
         }},
        {"offset read from nothing is made",
         {{"Padding", {{"left", 7}}}},
         [](const Sample& s) {
             // Padding starts as null, so the object is created first and the sides that the JSON
             // does not name are zero.
             EXPECT_EQ(*s.Padding, (eng::RectOffset{7, 0, 0, 0}));
         }},
        {"asset reference from text",
         {{"Asset", "new-id"}},
         [](const Sample& s) { EXPECT_EQ(s.Asset.AssetGuid, "new-id"); }},
        {"asset reference from a number keeps it",
         {{"Asset", 5}},
         [](const Sample& s) { EXPECT_EQ(s.Asset.AssetGuid, "old"); }},
        {"a type name no class has reads as none",
         {{"Kind", "No.Such.Type"}},
         [](const Sample& s) { EXPECT_EQ(s.Kind, nullptr); }},
        {"a known type name",
         {{"Kind", sdk::configuration::BuiltInSerializationRules::FullName}},
         [](const Sample& s) {
             // Has to be fatal, since the next line dereferences Kind.
             ASSERT_NE(s.Kind, nullptr);
             EXPECT_EQ(s.Kind->fullName, sdk::configuration::BuiltInSerializationRules::FullName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read returns a temporary shared_ptr that lives until the end of this statement, so the
        // reference given to check stays valid throughout the call. Each case starts from a new
        // Sample.
        c.check(*Read(c.json));
    }
}

}  // namespace
