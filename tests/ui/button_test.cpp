/*
 * Checks which functions a click runs when handlers are added and removed at run time. Each test
 * taps inside button A; calls bound in the scene are read through clicks(), while handlers added
 * by a test write to the fixture's log, which keeps the two kinds apart.
 */
#include "platform/ui/button.hpp"

#include "ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startCanvas({button("A", 0, 0, 200, 100)});
    }
    Button& a() { return component<Button>("A"); }
    std::vector<std::string> log;
};

TEST_F(ButtonTest, SceneBindingsRunBeforeRunTimeHandlersInTheirOrder) {
    a().addClickHandler([this] { log.push_back("first"); });
    a().addClickHandler([this] { log.push_back("second"); });
    tap({100, 50});
    EXPECT_EQ(clicks(), std::vector<std::string>{"A"});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, AHandlerMayRemoveItselfAndOthersWhileTheClickRuns) {
    // Captured by reference, because an id is known only after addClickHandler has returned.
    Button::HandlerId self = 0, other = 0;
    self = a().addClickHandler([this, &self] {
        log.push_back("self");
        a().removeClickHandler(self);  // destroys the function that is running
        // The lambda still reads its captured this after its own removal, so the button has to
        // keep it alive until it returns.
        a().addClickHandler([this] { log.push_back("added"); });
    });
    other = a().addClickHandler([this] { log.push_back("other"); });
    a().addClickHandler([this, &other] { a().removeClickHandler(other); });

    tap({100, 50});
    // The click runs the handlers it began with.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    // Left now are the third handler, whose repeated removal finds nothing, and the added one.
    tap({100, 50});
    EXPECT_EQ(log, std::vector<std::string>{"added"});
}

TEST_F(ButtonTest, RemovingAllHandlersKeepsTheSceneBindings) {
    a().addClickHandler([this] { log.push_back("run time"); });
    a().removeAllClickHandlers();
    a().removeClickHandler(12345);  // unknown: ignored
    tap({100, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks(), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace platform::ui::testing
