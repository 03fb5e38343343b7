// The free-ride park's banked oval, driven at from the inside and from the outside at full
// throttle: from the inside the car climbs the bank; from either side it never gets under a slab.
#include "tests/support/LevelTestScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/car/controls/MobileInput.h"
#include "vehiclekit/Vehicle.h"

#include <fstream>

namespace leveltest {
namespace {

using engine::Vec3;

class BankedTurnTest : public LevelScene {
protected:
    void OpenPark() {
        std::ifstream in(std::string(STUNT_ASSETS) + "/scenes/free-ride.json");
        json doc = json::parse(in);
        auto scene = std::make_unique<engine::Scene>("Free Ride", 3);
        engine::SceneFile::Build(doc, *scene, "free-ride.json");
        engine.ActivateScene(std::move(scene));
        Frames(40);
    }
    // Drives at the bank from `from` heading `yaw` degrees for five seconds; the highest the car got
    // and the steps it spent with a bank slab above it.
    std::pair<float, int> DriveAt(const Vec3& from, float yaw) {
        engine::Object* c = car();
        c->transform().SetPositionAndRotation(from, engine::Quat::Euler(0, yaw, 0));
        StopCar();
        Frames(20);
        engine::FindObjectOfType<game::MobileInput>()->SetAccel(1);
        float highest = 0;
        int under = 0;
        for (int i = 0; i < 250; ++i) {
            Frames(1);
            Vec3 at = c->transform().position();
            highest = std::max(highest, at.y);
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(at + Vec3{0, 0.2f, 0}, Vec3::Up(), &hit, 4,
                                         engine::QueryTriggers::Ignore) &&
                hit.collider->object().name.rfind("Bank", 0) == 0)
                ++under;
        }
        return {highest, under};
    }
};

TEST_F(BankedTurnTest, FromTheInsideTheCarClimbsTheBankAndFromNeitherSideGetsUnderASlab) {
    OpenPark();
    ASSERT_NE(car(), nullptr);
    struct Case {
        const char* side;
        Vec3 from;
        float yaw;
    } cases[] = {{"from the inside", {-50, 0.3f, 110}, 90}, {"from the outside", {0, 0.3f, 110}, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto [highest, under] = DriveAt(c.from, c.yaw);
        EXPECT_EQ(under, 0) << "under a slab";
        if (c.yaw > 0) {
            EXPECT_GT(highest, 1.5f) << "up the bank";
        }
    }
}

} // namespace
} // namespace leveltest
