#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

class Part : public eng::Component {};
class Wheel : public Part {};
class Lamp : public eng::Component {};
class Glowing {
public:
    virtual ~Glowing() = default;
};
class GlowLamp : public Lamp, public Glowing {};

template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (const T* c : found) names.push_back(dynamic_cast<const eng::Component*>(c)->name());
    return names;
}

class TypeQueryTest : public ::testing::Test {
protected:
    template <class T>
    T* Make(const std::string& name) {
        return world.CreateObject(name)->AddComponent<T>();
    }
    eng::testing::World world;
};

// The kept lists must answer as a walk over every component would: creation order, derived types, and
// components attached, hidden, shown or destroyed after the type was first asked for.
TEST_F(TypeQueryTest, AnswersInCreationOrderThroughLaterChanges) {
    Make<Part>("p1");
    Make<Lamp>("l1");
    Make<Wheel>("w1");
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"p1", "w1"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Wheel>()), (std::vector<std::string>{"w1"}));

    Wheel* w2 = Make<Wheel>("w2");
    Part* p2 = Make<Part>("p2");
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"p1", "w1", "w2", "p2"}));
    EXPECT_EQ(world.FindObjectOfType<Wheel>()->name(), "w1");

    w2->gameObject()->SetActive(false);
    EXPECT_EQ(Names(world.FindObjectsOfType<Wheel>()), (std::vector<std::string>{"w1"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Wheel>(true)), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(world.CountObjectsOfType<Part>(), 3);
    w2->gameObject()->SetActive(true);
    EXPECT_EQ(world.CountObjectsOfType<Part>(), 4);

    world.DestroyImmediate(world.FindObjectOfType<Wheel>()->gameObject());
    world.Destroy(p2->gameObject());
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"p1", "w2", "p2"}));
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"p1", "w2"}));
    Make<Wheel>("w3");
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"p1", "w2", "w3"}));
    EXPECT_EQ(world.FindObjectOfType<Wheel>()->name(), "w2");
}

// A caller keeping a list across frames looks again only when a stamp moved: each change that alters what a
// lookup finds must move one, and a frame that changes nothing must move none.
TEST_F(TypeQueryTest, StampsMoveWithEveryChangeALookupWouldSee) {
    Part* p1 = Make<Part>("p1");
    Make<Lamp>("l1");
    Make<Wheel>("w1");
    uint64_t parts = world.TypeStamp<Part>();
    uint64_t lamps = world.TypeStamp<Lamp>();
    uint64_t shown = world.ActivationStamp();
    const auto moved = [&](bool part, bool lamp, bool activation) {
        const bool ok = (world.TypeStamp<Part>() != parts) == part && (world.TypeStamp<Lamp>() != lamps) == lamp &&
                        (world.ActivationStamp() != shown) == activation;
        parts = world.TypeStamp<Part>();
        lamps = world.TypeStamp<Lamp>();
        shown = world.ActivationStamp();
        return ok;
    };
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(moved(false, false, false)) << "a quiet frame";
    Make<Wheel>("w2");
    EXPECT_TRUE(moved(true, false, false)) << "a derived part comes";
    eng::GameObject* parent = world.CreateObject("parent");
    p1->transform()->SetParent(parent->transform());
    EXPECT_TRUE(moved(false, false, false)) << "moved under an active parent";
    parent->SetActive(false);
    EXPECT_TRUE(moved(false, false, true)) << "its parent hidden";
    p1->gameObject()->SetActive(false);
    EXPECT_TRUE(moved(false, false, false)) << "hidden under a hidden parent: nothing a lookup sees";
    world.Destroy(world.FindObjectOfType<Lamp>()->gameObject());
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(moved(false, true, false)) << "a destroyed lamp leaves";
}

TEST_F(TypeQueryTest, FindsInterfacesThatComponentsAlsoImplement) {
    Make<GlowLamp>("g1");
    Make<Lamp>("l1");
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1"}));
    Make<GlowLamp>("g2");
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1", "g2"}));
}

// Which lists a type joins is worked out once per type: a type asked for after components of that concrete type
// came must still take the later ones, in every list it belongs to.
TEST_F(TypeQueryTest, ALaterQueryTakesLaterComponentsOfATypeAlreadySeen) {
    EXPECT_TRUE(world.FindObjectsOfType<Lamp>().empty());
    Make<GlowLamp>("g1");
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1"}));
    Make<GlowLamp>("g2");
    Make<Wheel>("w1");
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"w1"}));
    Make<GlowLamp>("g3");
    Make<Wheel>("w2");
    EXPECT_EQ(Names(world.FindObjectsOfType<Lamp>()), (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"w1", "w2"}));
}

// A type list made after its components' casts were learnt elsewhere (a `GetComponent`) takes those answers
// instead of asking again: it must find what a walk asking every component would, interfaces included.
TEST_F(TypeQueryTest, AListMadeAfterItsCastsWereLearntFindsWhatAWalkWould) {
    std::vector<eng::GameObject*> objects{Make<GlowLamp>("g1")->gameObject(), Make<Lamp>("l1")->gameObject(),
                                          Make<Wheel>("w1")->gameObject(), world.CreateObject("mixed")};
    objects.back()->AddComponent<Part>();
    objects.back()->AddComponent<GlowLamp>();
    for (eng::GameObject* go : objects) {
        go->GetComponent<Glowing>();
        go->GetComponent<Part>();
        go->GetComponent<Wheel>();
    }
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1", "mixed"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"w1", "mixed"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Wheel>()), (std::vector<std::string>{"w1"}));
    Make<GlowLamp>("g2");
    Make<Lamp>("l2");
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()), (std::vector<std::string>{"g1", "mixed", "g2"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Lamp>()), (std::vector<std::string>{"g1", "l1", "mixed", "g2", "l2"}));
}

// Casts are remembered per concrete type: asked again, on the same object or another one of the same types,
// the answers stay what `dynamic_cast` says, interfaces at an offset in the object included.
TEST_F(TypeQueryTest, GetComponentAnswersAsADynamicCastEveryTimeItIsAsked) {
    class Missing : public eng::Component {};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const char* name : {"first", "second"}) {
            eng::GameObject* go = world.CreateObject(name);
            Lamp* lamp = go->AddComponent<Lamp>();
            GlowLamp* glow = go->AddComponent<GlowLamp>();
            Wheel* wheel = go->AddComponent<Wheel>();
            go->AddComponent<Part>();
            for (int ask = 0; ask < 2; ++ask) {
                EXPECT_EQ(go->GetComponent<Lamp>(), lamp);
                EXPECT_EQ(go->GetComponent<Part>(), wheel);
                EXPECT_EQ(go->GetComponent<Glowing>(), dynamic_cast<Glowing*>(glow));
                EXPECT_EQ(go->GetComponent<Missing>(), nullptr);
                EXPECT_EQ(go->GetComponents<Lamp>().size(), 2u);
                EXPECT_EQ(go->GetComponents<Part>().size(), 2u);
                EXPECT_EQ(wheel->GetComponent<GlowLamp>(), glow);
            }
            world.DestroyImmediate(lamp);
            EXPECT_EQ(go->GetComponent<Lamp>(), glow);
        }
    }
}

TEST_F(TypeQueryTest, RefillsTheCallersListKeepingItsCapacity) {
    for (const char* name : {"a", "b", "c"}) Make<Part>(name);
    std::vector<Part*> found;
    world.FindObjectsOfType(found);
    const Part* const* storage = found.data();
    world.FindObjectOfType<Part>()->gameObject()->SetActive(false);
    world.FindObjectsOfType(found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(found.data(), storage);
}

// The sibling-order lookup: hidden ones in, ordered by their place among siblings (ties in creation order), and an
// object on its way out (itself or a parent destroyed at the end of this frame) already left out.
TEST_F(TypeQueryTest, SiblingOrderTakesHiddenOnesAndLeavesOutWhatIsBeingDestroyed) {
    eng::GameObject* oldTrack = world.CreateObject("OldTrack");
    eng::GameObject* track = world.CreateObject("Track");
    for (const char* name : {"o0", "o1"}) world.CreateObject(name, oldTrack->transform())->AddComponent<GlowLamp>();
    for (const char* name : {"a", "b", "c"}) world.CreateObject(name, track->transform())->AddComponent<GlowLamp>();
    world.Find("c")->transform()->SetSiblingIndex(0);
    world.Find("b")->SetActive(false);

    EXPECT_EQ(Names(world.FindObjectsInSiblingOrder<Glowing>()), (std::vector<std::string>{"o0", "c", "o1", "a", "b"}));
    world.Destroy(oldTrack);
    EXPECT_EQ(Names(world.FindObjectsInSiblingOrder<Glowing>()), (std::vector<std::string>{"c", "a", "b"}));
}

// Derivations of every shape the run-time type records describe: a chain, several bases, a virtual base met twice,
// a private base and a base reached twice (neither of which a cast reaches).
class Named {
public:
    virtual ~Named() = default;
};
class Counted : public virtual Named {};
class Scored : public virtual Named {};
class Tally : public eng::Component, public Counted, public Scored {};
class DeepWheel : public Wheel {};
class GlowWheel : public DeepWheel, public Glowing {};
class Shaded : public Glowing {};
class TwiceGlowing : public GlowLamp, public Shaded {};
class HiddenGlow : public eng::Component, private Glowing {};

template <class T>
std::vector<T*> Casts(const std::vector<eng::Component*>& all) {
    std::vector<T*> out;
    for (eng::Component* c : all)
        if (c->IsAlive())
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

// Whether a component is of a queried type is first judged from its type's derivation, before any cast: each list
// must hold what a cast of every component says, for types asked for before their components came and after, and
// for components that came after some of their type were destroyed.
TEST_F(TypeQueryTest, ListsAgreeWithACastOverEveryShapeOfDerivation) {
    std::vector<eng::Component*> all;
    EXPECT_TRUE(world.FindObjectsOfType<Named>().empty());
    EXPECT_TRUE(world.FindObjectsOfType<Wheel>().empty());
    const auto makeAll = [&](const std::string& round) {
        all.push_back(Make<Tally>("tally" + round));
        all.push_back(Make<GlowWheel>("glowWheel" + round));
        all.push_back(Make<TwiceGlowing>("twice" + round));
        all.push_back(Make<HiddenGlow>("hidden" + round));
        all.push_back(Make<DeepWheel>("deep" + round));
        all.push_back(Make<GlowLamp>("glowLamp" + round));
    };
    const auto expectAll = [&] {
        EXPECT_EQ(world.FindObjectsOfType<Named>(), Casts<Named>(all));
        EXPECT_EQ(world.FindObjectsOfType<Counted>(), Casts<Counted>(all));
        EXPECT_EQ(world.FindObjectsOfType<Scored>(), Casts<Scored>(all));
        EXPECT_EQ(world.FindObjectsOfType<Wheel>(), Casts<Wheel>(all));
        EXPECT_EQ(world.FindObjectsOfType<Part>(), Casts<Part>(all));
        EXPECT_EQ(world.FindObjectsOfType<Glowing>(), Casts<Glowing>(all));
        EXPECT_EQ(world.FindObjectsOfType<Shaded>(), Casts<Shaded>(all));
        EXPECT_EQ(world.FindObjectsOfType<Lamp>(), Casts<Lamp>(all));
        EXPECT_EQ(world.FindObjectsOfType<HiddenGlow>(), Casts<HiddenGlow>(all));
    };
    makeAll("1");
    expectAll();
    for (eng::Component* c : all)
        if (c->name() == "tally1" || c->name() == "twice1") world.DestroyImmediate(c->gameObject());
    // Before the frame frees them.
    std::erase_if(all, [](const eng::Component* c) { return !c->IsAlive(); });
    world.StepFrame(1.0f / 60);
    makeAll("2");
    expectAll();
    EXPECT_EQ(Names(world.FindObjectsOfType<Glowing>()),
              (std::vector<std::string>{"glowWheel1", "glowLamp1", "glowWheel2", "glowLamp2"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Named>()), (std::vector<std::string>{"tally2"}));
}

// Concrete types of one base, many of them, for first lists that merge the components of several types.
template <int N>
class Numbered : public Part {};
template <int N>
class NumberedGlow : public Numbered<N>, public Glowing {};

struct MadeComponent {
    eng::Handle<eng::Component> component;  // none once destroyed: its memory may hold a later component
    bool (*isPart)(eng::Component*);
    bool (*isGlowing)(eng::Component*);
};
template <class T>
MadeComponent MakeOn(eng::GameObject* go) {
    return {go->AddComponent<T>(), [](eng::Component* c) { return dynamic_cast<Part*>(c) != nullptr; },
            [](eng::Component* c) { return dynamic_cast<Glowing*>(c) != nullptr; }};
}
template <int... N>
std::vector<MadeComponent (*)(eng::GameObject*)> MakersOf(std::integer_sequence<int, N...>) {
    return {&MakeOn<Numbered<N>>..., &MakeOn<NumberedGlow<N>>...};
}

// What a walk over every component would give: the live ones of the type in creation order, hidden ones only
// when asked for.
std::vector<std::string> Expected(const std::vector<MadeComponent>& made, bool glowing, bool includeHidden) {
    std::vector<std::string> names;
    for (const MadeComponent& m : made)
        if (eng::Component* c = m.component.Get();
            c && (includeHidden || c->gameObject()->activeInHierarchy()) && (glowing ? m.isGlowing : m.isPart)(c))
            names.push_back(c->name());
    return names;
}

// A type first asked for after its components, and those of types derived from it, came in any order across
// several concrete types, and some were destroyed (before and after the frame closed the lists up), disabled or
// hidden: the first list and its later growth must be what a walk over every component gives.
TEST(TypeQueryFirstListTest, AFirstListAfterManyChangesMatchesAWalk) {
    const std::vector<MadeComponent (*)(eng::GameObject*)> all = MakersOf(std::make_integer_sequence<int, 12>{});
    struct Case {
        const char* what;
        size_t types;  // how many of the makers above take turns
    };
    for (const Case& test : {Case{"one type", 1}, Case{"a few types", 3}, Case{"many types", all.size()}}) {
        SCOPED_TRACE(test.what);
        eng::testing::World w;
        std::vector<MadeComponent> made;
        const auto makeSome = [&](int count, const std::string& round) {
            for (int i = 0; i < count; ++i) {
                eng::GameObject* go = w.CreateObject(round + std::to_string(i));
                made.push_back(all[(static_cast<size_t>(i) * 7 + round.size()) % test.types](go));
            }
        };
        // Every `step`-th component from `start` that is still there.
        const auto every = [&](size_t start, size_t step, auto&& f) {
            for (size_t i = start; i < made.size(); i += step)
                if (eng::Component* c = made[i].component.Get()) f(c);
        };
        makeSome(40, "a");
        // Destroyed and closed up by a frame, disabled, hidden.
        every(0, 5, [&](eng::Component* c) { w.DestroyImmediate(c->gameObject()); });
        w.StepFrame(1.0f / 60);
        every(1, 6, [](eng::Component* c) { c->SetEnabled(false); });
        every(2, 7, [](eng::Component* c) { c->gameObject()->SetActive(false); });
        makeSome(30, "bb");
        // Destroyed in this frame: dead, still to be closed up when the lists are first made.
        every(3, 8, [&](eng::Component* c) { w.DestroyImmediate(c->gameObject()); });
        every(4, 100, [&](eng::Component* c) { w.Destroy(c->gameObject()); });

        EXPECT_EQ(Names(w.FindObjectsOfType<Part>(true)), Expected(made, false, true));
        EXPECT_EQ(Names(w.FindObjectsOfType<Glowing>()), Expected(made, true, false));
        w.StepFrame(1.0f / 60);
        makeSome(20, "ccc");
        EXPECT_EQ(Names(w.FindObjectsOfType<Part>()), Expected(made, false, false));
        EXPECT_EQ(Names(w.FindObjectsOfType<Glowing>(true)), Expected(made, true, true));
        const auto numberedZero = std::count_if(made.begin(), made.end(), [](const MadeComponent& m) {
            return dynamic_cast<Numbered<0>*>(m.component.Get()) != nullptr;
        });
        EXPECT_EQ(w.CountObjectsOfType<Numbered<0>>(true), static_cast<int>(numberedZero));
    }
}

// A list first made in the middle of a scene build, from a component's `OnCreate` and from the builder itself,
// keeps taking what the rest of the build attaches.
class CountsParts : public eng::Component {
public:
    explicit CountsParts(std::vector<std::string>* seen) : seen_(seen) {}
    void OnCreate() override { *seen_ = Names(gameObject()->scene()->world()->FindObjectsOfType<Part>(true)); }

private:
    std::vector<std::string>* seen_;
};

TEST_F(TypeQueryTest, AListMadeDuringABuildTakesWhatTheBuildAddsLater) {
    std::vector<std::string> seenAtCreate, seenMidBuild;
    world.RegisterScene("Main", [&](eng::Scene& scene) {
        scene.CreateObject("w1")->AddComponent<Wheel>();
        scene.CreateObject("counter")->AddComponent<CountsParts>(&seenAtCreate);
        scene.CreateObject("p1")->AddComponent<Part>();
        seenMidBuild = Names(world.FindObjectsOfType<Part>(true));
        scene.CreateObject("g1")->AddComponent<GlowWheel>();
        eng::GameObject* hidden = scene.CreateObject("w2");
        hidden->SetActive(false);
        hidden->AddComponent<Wheel>();
        scene.CreateObject("p2")->AddComponent<Part>();
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(seenMidBuild, (std::vector<std::string>{"w1", "p1"}));
    // `OnCreate` runs once every object of the build exists.
    EXPECT_EQ(seenAtCreate, (std::vector<std::string>{"w1", "p1", "g1", "w2", "p2"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Part>()), (std::vector<std::string>{"w1", "p1", "g1", "p2"}));
    EXPECT_EQ(Names(world.FindObjectsOfType<Wheel>(true)), (std::vector<std::string>{"w1", "g1", "w2"}));
}

// A subtree's components come depth first, each object's in attachment order: derived and glowing ones
// included, destroyed ones and those of hidden objects (unless asked for) left out, a hidden object's children
// with it.
TEST_F(TypeQueryTest, ComponentsInChildrenComeDepthFirstInAttachmentOrder) {
    eng::GameObject* root = world.CreateObject("root");
    eng::GameObject* a = world.CreateObject("a", root->transform());
    eng::GameObject* a1 = world.CreateObject("a1", a->transform());
    eng::GameObject* b = world.CreateObject("b", root->transform());
    eng::GameObject* b1 = world.CreateObject("b1", b->transform());
    root->AddComponent<Part>();
    a1->AddComponent<Wheel>();
    a->AddComponent<Lamp>();
    a->AddComponent<Part>();
    a->AddComponent<Wheel>();
    b1->AddComponent<Part>();
    Part* gone = b->AddComponent<Part>();
    b->AddComponent<GlowLamp>();
    world.DestroyImmediate(gone);
    using List = std::vector<std::string>;
    EXPECT_EQ(Names(root->GetComponentsInChildren<Part>()), (List{"root", "a", "a", "a1", "b1"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Lamp>()), (List{"a", "b"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Glowing>()), (List{"b"}));
    b->SetActive(false);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Part>()), (List{"root", "a", "a", "a1"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Part>(true)), (List{"root", "a", "a", "a1", "b1"}));
    EXPECT_TRUE(b->GetComponentsInChildren<Part>().empty());
}

}  // namespace
}  // namespace enginetest
