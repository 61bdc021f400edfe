// Templates are builders: every copy is built afresh, so references inside a copy stay in it.
#include "EngineFixture.h"

namespace enginetest {
namespace {

// Registers a builder that links a component to a child it creates, then instantiates it twice to
// show that each copy's link leads to its own child.
class Wheeled : public eng::Component {
  public:
    eng::Ref<eng::Object> wheel;
};

class Resources : public EngineTest {};

TEST_F(Resources, ReferencesInsideACopyPointIntoThatCopy) {
    e().resources.Register("Props/Cart", [] {
        auto root = eng::MakeObject("Cart");
        auto& w = root->AddComponent<Wheeled>();
        w.wheel = root->CreateChild("Wheel").ref();
        return root;
    });
    const eng::Template* t = e().resources.Load("Props/Cart");
    ASSERT_NE(t, nullptr);
    eng::Object& a = e().Instantiate(*t, eng::Vec3{1, 0, 0}, eng::Identity());
    // Placed at world x 2 under a parent at x 1, so the local position must come out as 1.
    eng::Object& b = e().Instantiate(*t, eng::Vec3{2, 0, 0}, eng::Identity(), &a);
    // If the built object were shared, both links would lead to the same parent.
    EXPECT_EQ(a.GetComponent<Wheeled>()->wheel->parentPtr(), &a);
    EXPECT_EQ(b.GetComponent<Wheeled>()->wheel->parentPtr(), &b);
    EXPECT_EQ(b.parentPtr(), &a);
    EXPECT_FLOAT_EQ(b.transform.position().x, 2) << "placement is in world space";
    EXPECT_FLOAT_EQ(b.transform.localPosition.x, 1);
    EXPECT_EQ(e().resources.Load("Props/Missing"), nullptr);
}

}  // namespace
}  // namespace enginetest
