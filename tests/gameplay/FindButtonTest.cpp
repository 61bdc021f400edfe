/*
 * Checks how tools get their buttons: a search by exact name that also sees inactive objects,
 * warns on a miss and leaves the slot empty. The scene starts with Up hidden, so a test switches
 * it on before clicking. Binding is then proved through behaviour, as one click turns the blade's
 * pivot by about 10 degrees.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "gameplay/FindButton.h"
#include "gameplay/blade.h"

using eng::E;

namespace {

class FindButtonTest : public ToolFixture {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        E().LoadSceneNow(Scene({"Up"}));
    }
};

TEST_F(FindButtonTest, InactiveButtonIsFoundAndAMissIsReported) {
    EXPECT_TRUE(FindButton("Up"));
    EXPECT_FALSE(E().trace.Contains(eng::TraceKind::Warning, "Button not found"));
    // Case and trailing spaces count, so neither of these matches Up.
    EXPECT_FALSE(FindButton("up"));
    EXPECT_FALSE(FindButton("Up "));
    auto warnings = E().trace.Texts(eng::TraceKind::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Button not found: up", "Button not found: Up "}));
}

TEST_F(FindButtonTest, ToolBindsToAButtonThatIsHiddenAtItsStart) {
    E().FindIncludingInactive("Down")->SetActive(false);
    // Renaming the button makes the search for Down miss, which leaves that slot empty.
    E().FindIncludingInactive("Down")->name = "Lower";
    auto& b = SpawnTool<blade>();
    E().Frame();
    EXPECT_EQ(b.upButton, eng::FindButtonByName("Up"));
    EXPECT_FALSE(b.downButton);
    EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Warning, "Button not found: Down"));
    E().FindIncludingInactive("Up")->SetActive(true);
    // The listener was attached while the button was hidden and must still work after it is shown.
    eng::Click("Up");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), 10, 0.9);
}

// Unlike the fork lift, a step rotator always searches: buttons set on the template are
// replaced, by the named button or, on a miss, by none.
TEST_F(FindButtonTest, StepRotatorReplacesTheButtonsSetOnItsTemplate) {
    E().FindIncludingInactive("Up")->SetActive(true);
    E().FindIncludingInactive("Down")->name = "Lower";
    auto& own = E().Spawn(eng::MakeObject("OwnButton")).AddComponent<eng::Button>();
    auto root = eng::MakeObject("Vehicle");
    auto& b = root->AddComponent<blade>();
    b.fork = root->CreateChild("Pivot").ref();
    // One foreign button fills both slots. Neither may survive: Up is found and replaces it, and
    // Down is missed and becomes empty.
    b.upButton = b.downButton = own.self<eng::Button>();
    E().Spawn(std::move(root));
    E().Frame();
    EXPECT_EQ(b.upButton, eng::FindButtonByName("Up"));
    EXPECT_FALSE(b.downButton);
    EXPECT_EQ(own.onClick.listenerCount(), 0);
    eng::Click("OwnButton");
    E().RunFor(0.5);
    EXPECT_FLOAT_EQ(b.PivotAngle(), 0);
    eng::Click("Up");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), 10, 0.9);
}

TEST_F(FindButtonTest, PressAndReleaseOnAToolButtonIsOneClick) {
    E().FindIncludingInactive("Up")->SetActive(true);
    auto& b = SpawnTool<blade>();
    E().Frame();
    eng::PointerDown("Up");
    E().RunFor(0.5);
    // Pressing alone must not turn the pivot; the click is completed by the release.
    EXPECT_FLOAT_EQ(b.PivotAngle(), 0);
    eng::PointerUp("Up");
    E().RunFor(0.5);
    EXPECT_NEAR(b.PivotAngle(), 10, 0.9);
    eng::PointerUp("Up");  // a release without a press
    E().RunFor(0.5);
    // Still 10 and not 20, so the stray release did not count as a second click.
    EXPECT_NEAR(b.PivotAngle(), 10, 0.9);
}

}  // namespace
