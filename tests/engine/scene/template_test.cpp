/*
 * Checks how JSON templates become objects: a TemplateReader loads and keeps the parsed files, and
 * Instantiate builds the tree, fills in the fields, links references by path and injects before
 * Awake. Mistakes can surface at either stage. Malformed or missing files fail in Load, while a
 * wrong field value may only fail in Instantiate, once the component reads it. Both report a
 * DataError that names the file and the place in it, and a failed build must leave no root object
 * in the world.
 */
#include <gtest/gtest.h>

#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"
#include "test_components.h"

using namespace engine;
using namespace engine::scene;
using namespace scene_test;
using engine::data::DataError;

namespace {

// Each test gets its own fixture, so the reader's file count and the world's list of roots start
// afresh.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() { RegisterTestComponents(registry); }

    ComponentRegistry registry;
    TemplateReader reader{REELBOUND_TEST_DATA_DIR, registry};
    World world;
};

}  // namespace

TEST_F(TemplateTest, InstantiateBuildsTheTreeWithFieldsReferencesAndNestedTemplates) {
    TemplatePtr panel = reader.Load("templates/test_panel.json");
    // HasComponent matches base types too, but looks at the template's root only: Body/Text has a
    // TestLabel and the answer for it is still false.
    EXPECT_TRUE(panel->HasComponent<PanelView>());
    EXPECT_TRUE(panel->HasComponent<Component>());
    EXPECT_FALSE(panel->HasComponent<TestLabel>());

    SceneObject& parent = world.CreateObject("Canvas");
    SceneObject& root = Instantiate(world, registry, *panel, &parent.Transform());
    EXPECT_EQ(root.Path(), "Canvas/Panel");
    EXPECT_EQ(root.Transform().LocalPosition(), (Vec3{5, 0, 0}));
    auto* view = root.GetComponent<PanelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, "Hello");
    EXPECT_FLOAT_EQ(view->speed, 2.5f);
    EXPECT_EQ(view->offset, (Vec3{1, 2, 3}));
    ASSERT_NE(view->label, nullptr);
    EXPECT_EQ(view->label->text, "body");
    // The reference was written as a path in the file and must end at the label inside this new
    // copy.
    EXPECT_EQ(&view->label->GameObject(), &root.Transform().Find("Body/Text")->GameObject());

    SceneObject& hidden = root.Transform().Find("Hidden")->GameObject();
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(hidden.GetComponent<TestLabel>()->Enabled());
    EXPECT_FALSE(hidden.GetComponent<TestLabel>()->IsAwake());

    // The placed template keeps its own paths: "." is its root, renamed and moved by the node.
    SceneObject& badge = root.Transform().Find("Badge")->GameObject();
    EXPECT_EQ(badge.Transform().LocalPosition(), (Vec3{0, 5, 0}));
    EXPECT_EQ(badge.GetComponent<BadgeView>()->label, badge.GetComponent<TestLabel>());

    // Each file was read once, the nested one included, however often it is instantiated.
    Instantiate(world, registry, *panel, Vec3{0, 0, 9}, Quat::Identity());
    // Two files were read, the panel and the badge template nested in it, although the panel has
    // now been built twice.
    EXPECT_EQ(reader.FilesRead(), 2u);
    // The first panel hangs under Canvas, so the roots are Canvas at index 0 and the second panel
    // at index 1.
    EXPECT_EQ(world.ActiveScene().RootCount(), 2u);
    EXPECT_EQ(world.ActiveScene().GetRoot(1).Transform().Position(), (Vec3{0, 0, 9}));
}

TEST_F(TemplateTest, InstantiateInjectsBeforeAwake) {
    Greeting greeting;
    Journal journal;
    di::Container container;
    container.BindInstance(greeting);
    container.BindInstance(journal);
    container.Start();

    SceneObject& root = Instantiate(world, registry, *reader.Load("templates/test_panel.json"), nullptr, &container);
    auto* view = root.GetComponent<PanelView>();
    EXPECT_EQ(view->greeting, &greeting);
    // The field starts as true, so false shows both that Construct ran and that the component was
    // not yet awake.
    EXPECT_FALSE(view->awakeAtConstruct);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Construct Panel", "Awake Panel"}));
}

TEST_F(TemplateTest, BrokenFileNamesFileObjectAndField) {
    // This load succeeds: the wrong value for speed is noticed only when PanelView reads its
    // fields during Instantiate.
    TemplatePtr broken = reader.Load("templates/test_broken_field.json");
    try {
        Instantiate(world, registry, *broken);
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        std::string text = e.what();
        EXPECT_EQ(e.File(), "templates/test_broken_field.json") << text;
        EXPECT_NE(text.find("/fields/speed: "), std::string::npos) << text;
        EXPECT_NE(text.find("(object 'Broken/Inner', component PanelView)"), std::string::npos) << text;
    }
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u) << "a failed build leaves nothing behind";
    // A number past what a double holds is a parse failure that still names the file and place.
    try {
        reader.Load("templates/test_huge_number.json");
        ADD_FAILURE() << "1e999 loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "templates/test_huge_number.json") << e.what();
        // The pointer leads to the exact value inside the first child, not just to the file.
        EXPECT_EQ(e.Pointer(), "/children/0/components/0/fields/speed") << e.what();
    }
    // A template that includes itself must end in an error instead of endless nesting.
    EXPECT_THROW(reader.Load("templates/test_self_loop.json"), DataError);
    EXPECT_THROW(reader.Load("templates/missing.json"), DataError);
    EXPECT_THROW(reader.Load("../secrets.json"), DataError);
}

TEST_F(TemplateTest, BadDataIsReportedWithWhereAndWhat) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The last two rows differ in stage: 1e999 does not fit a double and fails in parsing, while
    // 1e39 is a valid double but above the largest float, about 3.4e38, so it fails when speed is
    // read.
    const Case cases[] = {
        {R"({"name": "R", "components": [{"type": "NoSuchType"}]})",
         "inline.json: /components/0/type: unknown component type 'NoSuchType'"},
        {R"({"name": "R", "components": [{"type": "TestLabel", "fields": {"txt": "a"}}]})",
         "inline.json: /components/0/fields/txt: unknown field (object 'R', component TestLabel)"},
        {R"({"name": "R", "components": [{"type": "PanelView", "fields": {"label": "Nope"}}]})",
         "/fields/label: no object at path 'Nope'"},
        {R"({"name": "R", "components": [{"type": "PanelView", "fields": {"label": "."}}]})",
         "/fields/label: object 'R' has no TestLabel component"},
        {R"({"name": "R", "components": [{"type": "PanelView", "fields": {"offset": [1, 2]}}]})",
         "/fields/offset: expected [x, y, z], found 2 values"},
        {R"({"name": "R", "children": [{"name": "C", "colour": 1}]})", "inline.json: /children/0/colour: unknown field"},
        {R"({"name": "R", "position": "up"})", "inline.json: /position: expected [x, y, z], found a string"},
        // Where the number is out of reach of a double, the file and place are still named.
        {R"({"name": "R", "scale": [1, 1e999, 1]})", "inline.json: /scale/1: not valid JSON"},
        {R"({"name": "R", "components": [{"type": "PanelView", "fields": {"speed": 1e39}}]})",
         "/fields/speed: 1e+39 is out of range for a 32-bit float (object 'R', component PanelView)"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing and building share one try block because a case may fail in either.
            TemplatePtr t = ParseTemplate(data::Document::Parse(c.json, "inline.json"), registry);
            Instantiate(world, registry, *t);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            // Some fragments leave out the file name, so it is checked separately for each case.
            EXPECT_NE(std::string(e.what()).find("inline.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
}
