/*
 * Checks that components drawing vector art treat the raster size in their JSON alike: a normal
 * value is kept, a huge one is clamped with a warning, a negative one is an error. A table pairs
 * each component's name with a function that loads it, and one test runs the same three inputs
 * through each row.
 */
#include "engine/render/raster_size.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/field_reader.h"

namespace engine::render {
namespace {

// Each component that rasterises vector art reads "rasterSize" the same way.
struct Reader {
    const char* component;
    // Loads a fresh component from the fields and returns the size it ended up with, so nothing
    // carries over between reads.
    std::function<int(scene::FieldReader&)> read;
};

// Another component that reads rasterSize needs a row here to be held to the same rules.
const Reader kReaders[] = {
    {"Image", [](scene::FieldReader& f) { Image c; c.FromJson(f); return c.rasterSize; }},
    {"SpriteRenderer", [](scene::FieldReader& f) { SpriteRenderer c; c.FromJson(f); return c.rasterSize; }},
    {"ParticleSystem", [](scene::FieldReader& f) { ParticleSystem c; c.FromJson(f); return c.rasterSize; }},
};

// Clears the log first, so the warnings counted afterwards belong to this read alone. The fields
// are wrapped under "fields", which is why the messages name the path /fields/rasterSize.
int Read(const Reader& r, const std::string& fields, log::Capture& log) {
    log.Clear();
    const auto doc = data::Document::Parse(R"({"fields": )" + fields + "}", "templates/art.json");
    scene::FieldReader reader(doc.Root()["fields"], "Art", r.component, {});
    return r.read(reader);
}

TEST(RasterSize, AHugeSizeIsClampedWithAWarningAndANegativeOneRefused) {
    for (const Reader& r : kReaders) {
        log::Capture log;
        EXPECT_EQ(Read(r, R"({"rasterSize": 300})", log), 300) << r.component;
        EXPECT_EQ(log.Count(log::Level::Warning), 0u) << r.component;

        // 20000 a side would take 1.6 GB for one image.
        EXPECT_EQ(Read(r, R"({"rasterSize": 20000})", log), kMaxRasterSize) << r.component;
        // The limit is spelled out in the text, so changing kMaxRasterSize means changing this
        // message too.
        EXPECT_TRUE(log.Contains(log::Level::Warning,
                                 "templates/art.json: /fields/rasterSize: 20000 is more than the largest raster size 4096"))
            << r.component;

        // Reaching the line after Read means that nothing was thrown, which is the failure.
        try {
            Read(r, R"({"rasterSize": -1})", log);
            ADD_FAILURE() << r.component;
        } catch (const data::DataError& e) {
            // The whole message is compared, since file, path, object and component are what lead
            // an author to the wrong value.
            EXPECT_EQ(std::string(e.what()), std::string("templates/art.json: /fields/rasterSize: must not be negative, found "
                                                         "-1 (object 'Art', component ") +
                                                 r.component + ")");
        }
    }
}

}  // namespace
}  // namespace engine::render
