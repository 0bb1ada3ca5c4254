// The 3D physics facility on a World at 50 fps (one fixed step per frame): bodies landing, contacts
// and triggers reported to behaviours, ray casts, force modes, frozen axes, kinematic bodies,
// objects leaving the simulation, and the same run giving the same numbers.

#include "platform/physics3d/physics_world.hpp"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Records what the physics tells its object, in order.
class Contacts : public engine::Behaviour {
public:
    // Each entry is the kind, a colon and the other object's name, so comparing the whole vector
    // catches an extra, absent or misordered call as well as a wrong partner.
    std::vector<std::string> calls;
    void on_collision_enter(GameObject& other) override { calls.push_back("enter:" + other.name()); }
    void on_collision_exit(GameObject& other) override { calls.push_back("exit:" + other.name()); }
    void on_trigger_enter(GameObject& other) override { calls.push_back("trigger:" + other.name()); }
    // Matches whole entries, so "enter:Ball" does not count "enter:Ball2".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// Pushes its body in every fixed step, as the jumping game's player does.
class Pusher : public engine::Behaviour {
public:
    // Zero by default, so the pusher has no effect until a test sets a force.
    Vec3 force{};
    engine::ForceMode mode = engine::ForceMode::Force;
    // Looks the body up again in each step and dereferences it unchecked, so the object must have
    // a Rigidbody for as long as the pusher runs.
    void fixed_update() override { game_object().get_component<engine::Rigidbody>()->add_force(force, mode); }
};

// Scene builders on top of the engine fixture. `box` makes a collider without a Rigidbody, `ball`
// a sphere with one, and both go through `place`. A test adjusts the returned objects, calls
// `frames`, and then reads positions, velocities and recorded contacts; 50 frames are one second.
class PhysicsTest : public EngineTest {
protected:
    GameObject& place(const std::string& name, Vec3 position) {
        GameObject& o = world.create_object(name);
        o.rect().set_local_position(position);
        return o;
    }
    // No Rigidbody is added, so the box stays put unless a test adds one, as the kinematic wall
    // does. `size` is the full extent: a height of 1 at y 0 puts the top at 0.5.
    GameObject& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject& o = place(name, position);
        auto& c = o.add_component<engine::BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }
    // With the default radius, a ball at rest has its centre 0.5 above the surface under it. The
    // other Rigidbody fields keep their defaults, gravity included.
    GameObject& ball(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject& o = place(name, position);
        o.add_component<engine::SphereCollider>().radius = radius;
        o.add_component<engine::Rigidbody>();
        return o;
    }
    // The object must have a Rigidbody; the pointer is not checked.
    static engine::Rigidbody& body(GameObject& o) { return *o.get_component<engine::Rigidbody>(); }
    static Vec3 at(const GameObject& o) { return o.rect().world_position(); }
    // Awakens the object right after adding the recorder, before the test runs its next frames.
    // The reference is to a component on that object, so read it only while the object exists.
    Contacts& contacts_on(GameObject& o) {
        auto& c = o.add_component<Contacts>();
        world.awaken(o);
        return c;
    }
};

// The pointer is checked before the ray cast, so the null result speaks for creating an object and
// running frames alone.
TEST_F(PhysicsTest, TwoDimensionalScenesHaveNoPhysicsWorld) {
    make("Panel", {0, 0}, {100, 100});
    frames(3);
    EXPECT_EQ(world.physics_if_any(), nullptr);
    EXPECT_FALSE(world.raycast({0, 0, -10}, {0, 0, 1}, 100.0f).has_value());
}

TEST_F(PhysicsTest, AFallingBodyLandsOnABoxAndRestsThere) {
    GameObject& ground = box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& b = ball("Ball", {0, 5, 0});
    Contacts& on_ball = contacts_on(b);
    Contacts& on_ground = contacts_on(ground);

    // 0.2 s of free fall gives about 9.81 * 0.2 = 1.96 units per second, well past the -1 bound,
    // and the ball is still far above the box.
    frames(10);
    EXPECT_LT(at(b).y, 5.0f) << "gravity pulls it down";
    EXPECT_LT(body(b).velocity().y, -1.0f);
    // The centre has 4 units to fall, which takes about 0.9 s or 45 frames. The rest of the 200
    // frames let it settle, so the velocity can be expected near 0.
    frames(190);
    // Top of the box at 0.5, radius 0.5: the centre rests at 1 (Bullet lets it sink a hair).
    EXPECT_NEAR(at(b).y, 1.0f, 0.05f);
    EXPECT_NEAR(at(b).x, 0.0f, 1e-3f);
    EXPECT_NEAR(body(b).velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(at(ground).y, 0.0f, 0.0f) << "a collider without a rigid body does not move";
    // Comparing the whole list also proves that a resting contact is neither reported again in
    // later steps nor broken by false exits.
    EXPECT_EQ(on_ball.calls, (std::vector<std::string>{"enter:Ground"}));
    EXPECT_EQ(on_ground.calls, (std::vector<std::string>{"enter:Ball"}));
}

TEST_F(PhysicsTest, ATriggerReportsEnterOncePerOverlapAndStopsNothing) {
    // The coin spans y -1 to 1, so a ball of radius 0.5 overlaps it while its centre is between
    // 1.5 and -1.5.
    GameObject& coin = box("Coin", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& b = ball("Player", {0, 3, 0});
    Contacts& on_player = contacts_on(b);
    Contacts& on_coin = contacts_on(coin);

    // In 1.2 s a free fall covers about 7 units, so the ball ends near y -4, well clear of the
    // coin, and the overlap is over.
    frames(60);  // falls through the coin and goes on falling
    EXPECT_LT(at(b).y, -2.0f) << "a trigger is not solid";
    EXPECT_EQ(on_player.calls, (std::vector<std::string>{"trigger:Coin"}));
    EXPECT_EQ(on_coin.calls, (std::vector<std::string>{"trigger:Player"}));

    // Put back above it by game code: a new overlap is a new enter.
    body(b).set_velocity({});
    // A moved body keeps its velocity, so the velocity is cleared first. The second fall then
    // repeats the first, and the same 60 frames are enough.
    b.rect().set_world_position({0, 3, 0});
    frames(60);
    EXPECT_EQ(on_player.count("trigger:Coin"), 2);
    EXPECT_EQ(on_coin.count("trigger:Player"), 2);
}

TEST_F(PhysicsTest, ATriggerRidingOnABodyMeetsStaticColliders) {
    // A rigid body's trigger collider goes where the body goes.
    GameObject& b = ball("Player", {0, 3, 0});
    // The body now carries two colliders, the solid sphere from `ball` and this trigger box, and
    // both must follow the one Rigidbody.
    auto& feet = b.add_component<engine::BoxCollider>();
    feet.size = {0.2f, 0.2f, 0.2f};
    // The box reaches 0.7 + 0.1 = 0.8 below the centre and the sphere only 0.5. With the ledge's
    // top at 0.9, the feet touch when the centre is at 1.7 and the ball at 1.4, which fixes the
    // order of the two calls.
    feet.center = {0, -0.7f, 0};
    feet.is_trigger = true;
    GameObject& ledge = box("Ledge", {0, 0.8f, 0}, {4, 0.2f, 4});
    Contacts& on_player = contacts_on(b);
    frames(60);
    // The feet reach the ledge first (trigger), then the ball lands (solid).
    ASSERT_EQ(on_player.calls.size(), 2u);
    EXPECT_EQ(on_player.calls[0], "trigger:Ledge");
    EXPECT_EQ(on_player.calls[1], "enter:Ledge");
    EXPECT_NEAR(at(b).y, 0.9f + 0.5f, 0.05f);
    EXPECT_NEAR(at(ledge).y, 0.8f, 0.0f);
}

TEST_F(PhysicsTest, ContactsBeginAndEndInPairsWhileABallBounces) {
    GameObject& ground = box("Ground", {0, 0, 0}, {10, 1, 10});
    ground.get_component<engine::BoxCollider>()->bounciness = 0.9f;
    GameObject& b = ball("Ball", {0, 2, 0});
    // Both colliders get the same value, so the test does not depend on how two different ones
    // would be combined.
    b.get_component<engine::SphereCollider>()->bounciness = 0.9f;
    Contacts& on_ball = contacts_on(b);
    Contacts& on_ground = contacts_on(ground);

    // The first drop is 1 unit, from a centre at 2 to one at 1, and takes about 0.45 s. The 3 s
    // leave room for several bounces.
    frames(150);
    const int enters = on_ball.count("enter:Ground");
    EXPECT_GE(enters, 3) << "it bounces";
    ASSERT_FALSE(on_ball.calls.empty());
    // Even entries must be enters and odd ones exits, so two enters without an exit between them
    // fail. The list may end on either, since the ball may be touching or in the air when the
    // frames run out.
    for (std::size_t i = 0; i < on_ball.calls.size(); ++i)
        EXPECT_EQ(on_ball.calls[i], i % 2 == 0 ? "enter:Ground" : "exit:Ground") << "call " << i;
    // The ground must have heard as many of each as the ball; a contact reported to one side only
    // shows up here.
    EXPECT_EQ(on_ground.count("enter:Ball"), enters);
    EXPECT_EQ(on_ground.count("exit:Ball"), on_ball.count("exit:Ground"));
}

TEST_F(PhysicsTest, RayCastsMeetTheNearestColliderOrNothing) {
    // Along x the near faces are Coin 1.5, Near 4.5 and Far 9.5. No frame runs before the first
    // ray, so the colliders must be found without a step.
    GameObject& near_box = box("Near", {5, 0, 0}, {1, 1, 1});
    box("Far", {10, 0, 0}, {1, 1, 1});
    box("Coin", {2, 0, 0}, {1, 1, 1}, true);
    GameObject& sphere = place("Sphere", {0, 0, 6});
    sphere.add_component<engine::SphereCollider>().radius = 2.0f;
    sphere.rect().set_local_scale({1.5f, 1.5f, 1.5f});  // radius 3

    struct Case {
        const char* what;
        Vec3 origin, direction;
        float max;
        engine::QueryTriggers triggers;
        const char* object;  // nullptr: no hit
        float distance;
        Vec3 normal;
    };
    using engine::QueryTriggers;
    // The direction need not be of unit length: {3, 0, 0} still gives 4.5, the distance in world
    // units. A limit of 1.4 stops just short of the coin's face at 1.5. From z -10 the scaled
    // sphere's surface is at 6 - 3 = 3, hence 13.
    const std::vector<Case> cases = {
        {"a trigger first", {0, 0, 0}, {1, 0, 0}, 100, QueryTriggers::Hit, "Coin", 1.5f, {-1, 0, 0}},
        {"past the trigger", {0, 0, 0}, {3, 0, 0}, 100, QueryTriggers::Ignore, "Near", 4.5f, {-1, 0, 0}},
        {"from inside a box: not that box", {5, 0.2f, 0}, {1, 0, 0}, 100, QueryTriggers::Hit, "Far", 4.5f, {-1, 0, 0}},
        {"from the other side", {20, 0, 0}, {-1, 0, 0}, 100, QueryTriggers::Hit, "Far", 9.5f, {1, 0, 0}},
        {"too short", {0, 0, 0}, {1, 0, 0}, 1.4f, QueryTriggers::Hit, nullptr, 0, {}},
        {"nothing that way", {0, 0, 0}, {-1, 0, 0}, 100, QueryTriggers::Hit, nullptr, 0, {}},
        {"beside them", {0, 2, 0}, {1, 0, 0}, 100, QueryTriggers::Hit, nullptr, 0, {}},
        {"a scaled sphere", {0, 0, -10}, {0, 0, 1}, 100, QueryTriggers::Hit, "Sphere", 13.0f, {0, 0, -1}},
        {"a box's top from above", {5.2f, 10, 0.1f}, {0, -2, 0}, 100, QueryTriggers::Hit, "Near", 9.5f, {0, 1, 0}},
        {"a zero direction", {0, 0, 0}, {0, 0, 0}, 100, QueryTriggers::Hit, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = world.raycast(c.origin, c.direction, c.max, c.triggers);
        if (!c.object) {
            // The message is evaluated only when the expectation fails, which is when `hit` holds
            // a value to dereference.
            EXPECT_FALSE(hit.has_value()) << hit->object->name();
            continue;
        }
        // Stops the whole test on a miss, because the lines below dereference the result.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), c.object);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
        ASSERT_NE(hit->collider, nullptr);
        EXPECT_EQ(&hit->collider->game_object(), hit->object);
    }
    // Game code moves a collider: the next ray sees it there, without waiting for a step.
    near_box.rect().set_world_position({5, 3, 0});
    // At height 3 this ray would pass above the box's old place, so a hit alone already proves
    // that the new position was used.
    const auto moved = world.raycast({0, 3, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->object, &near_box);
    EXPECT_NEAR(moved->point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(moved->point.y, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, AGroundCheckFromInsideItsOwnBodySeesOnlyTheGround) {
    // The jumping game's check: a ray from the player's centre straight down, at most 1 unit.
    box("Platform", {0, 0, 0}, {4, 0.5f, 4});
    GameObject& player = ball("Player", {0, 3, 0});
    auto grounded = [&] { return world.raycast(at(player), {0, -1, 0}, 1.0f).has_value(); };
    // The ball is still near y 3 and the platform's top is at 0.25, far beyond 1 unit, so a hit
    // here could only be the player's own collider.
    frames(1);
    EXPECT_FALSE(grounded()) << "its own collider contains the origin and does not count";
    // The ball lands with its centre at 0.25 + 0.5 = 0.75, so the ground is 0.75 below the ray's
    // origin and within its length of 1.
    frames(80);
    EXPECT_TRUE(grounded());
    EXPECT_EQ(world.raycast(at(player), {0, -1, 0}, 1.0f)->object->name(), "Platform");
}

TEST_F(PhysicsTest, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        engine::ForceMode mode;
        float mass;
        float expected;  // x velocity after one step of a push of 10 along x
    };
    using engine::ForceMode;
    // With a step of 0.02 s and a mass of 2, a push of 10 gives 0.1, 0.2, 5 and 10. Only the first
    // two depend on the step's length, and only Force and Impulse on the mass.
    const std::vector<Case> cases = {
        {ForceMode::Force, 2.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode runs twice, because a push given before the body's first step must count as
        // much as one given to a body already simulated.
        for (bool before_first_step : {true, false}) {
            // The heights are 10 apart, from 100 to 170, so balls left over from earlier cases
            // never touch the new one.
            GameObject& b = ball("Ball" + std::to_string(n), {0, 100.0f + 10.0f * static_cast<float>(n), 0});
            ++n;
            auto& rb = body(b);
            rb.mass = c.mass;
            rb.use_gravity = false;
            if (!before_first_step) frames(1);
            rb.add_force({10, 0, 0}, c.mode);
            frames(1);
            EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f)
                << (before_first_step ? "before" : "after") << " the first step";
            EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
        }
    }
}

TEST_F(PhysicsTest, AContinuousForceEveryStepActsForTheTimeItIsApplied) {
    GameObject& b = ball("Ball", {0, 0, 0});
    auto& rb = body(b);
    rb.mass = 2.0f;
    rb.use_gravity = false;
    auto& pusher = b.add_component<Pusher>();
    pusher.force = {0, 10, 0};
    world.awaken(b);
    frames(51);  // the pusher starts with its first frame; 50 steps of pushing follow
    // A force of 10 on a mass of 2 accelerates by 5, and 50 steps of 0.02 s make 1 s, so the speed
    // is 5.
    EXPECT_NEAR(rb.velocity().y, 10.0f / 2.0f * 1.0f, 1e-3f);
    // With gravity on, a push of m g holds it still.
    rb.use_gravity = true;
    rb.set_velocity({});
    pusher.force = {0, 9.81f * 2.0f, 0};
    // Read only now, because the first part has already carried the ball upwards.
    const float y = at(b).y;
    frames(50);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(at(b).y, y, 1e-3f);
}

TEST_F(PhysicsTest, FrozenAxesNeverMoveAndGravityCanBeOff) {
    GameObject& b = ball("Ball", {1, 2, 3});
    auto& rb = body(b);
    rb.freeze_position = {false, true, false};
    rb.freeze_rotation = {true, true, true};
    rb.set_velocity({4, 5, -6});
    // No step runs between the set and the read, so the 0 must come from setting and reading the
    // velocity, not from the simulation.
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.0f) << "a frozen axis reads 0";
    // 25 frames are 0.5 s: x goes from 1 to 3 and z from 3 to 0, while gravity stays on to pull at
    // the frozen y.
    frames(25);
    EXPECT_FLOAT_EQ(at(b).y, 2.0f) << "neither gravity nor the velocity moves it up or down";
    EXPECT_NEAR(at(b).x, 1.0f + 4.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(at(b).z, 3.0f - 6.0f * 0.5f, 1e-3f);
    EXPECT_EQ(b.rect().local_rotation(), (Vec3{0, 0, 0}));

    GameObject& floating = ball("Floating", {0, 50, 0});
    body(floating).use_gravity = false;
    frames(25);
    EXPECT_FLOAT_EQ(at(floating).y, 50.0f);
}

TEST_F(PhysicsTest, AKinematicBodyIsMovedByGameCodeAndPushesDynamicOnes) {
    box("Ground", {0, 0, 0}, {40, 1, 40});
    // The wall spans y 0.5 to 2.5 and stands on the ground's top, so the ball, with its centre at
    // 1, cannot pass under it.
    GameObject& wall = box("Wall", {-3, 1.5f, 0}, {1, 2, 4});
    auto& kin = wall.add_component<engine::Rigidbody>();
    kin.is_kinematic = true;
    GameObject& b = ball("Ball", {0, 1, 0});
    frames(20);
    EXPECT_NEAR(at(wall).y, 1.5f, 0.0f) << "gravity does not move a kinematic body";
    for (int i = 0; i < 50; ++i) {
        // Moves 0.1 per frame before the frame runs, so after 50 frames x is exactly the last
        // position set, -3 + 5 = 2.
        wall.rect().set_world_position({-3.0f + 0.1f * static_cast<float>(i + 1), 1.5f, 0});
        frames(1);
    }
    EXPECT_FLOAT_EQ(at(wall).x, 2.0f);
    // Left alone the ball would have stayed near x 0. The wall's front face ends at 2.5.
    EXPECT_GT(at(b).x, 2.4f) << "the wall pushed the ball ahead of it";
}

TEST_F(PhysicsTest, ABodyMovedByGameCodeJumpsThereAndKeepsItsVelocity) {
    GameObject& b = ball("Player", {9.8f, 0, 0});
    auto& rb = body(b);
    rb.use_gravity = false;
    rb.set_velocity({1, 2, 0});
    frames(1);
    b.rect().set_world_position({-9.25f, at(b).y, 0});  // the jumping game's wrap-around
    frames(1);
    EXPECT_NEAR(at(b).x, -9.25f + 0.02f, 1e-4f);
    // A speed derived from the jump of about -19 units in one step would be near -950, so this
    // also shows that the move was not taken for motion.
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, DestroyedAndInactiveObjectsLeaveTheSimulation) {
    GameObject& ground = box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& b = ball("Ball", {0, 3, 0});
    Contacts& on_ball = contacts_on(b);
    frames(80);
    ASSERT_NEAR(at(b).y, 1.0f, 0.05f);
    // The ground has no Rigidbody and still counts as a body of the simulation.
    ASSERT_EQ(world.physics().body_count(), 2u);

    // Inactive: out at once (rays miss it), back when active again.
    ground.set_active(false);
    // At x 3 the ray passes beside the ball, so only the ground could stop it. No frame has run
    // since the object was switched off.
    EXPECT_FALSE(world.raycast({3, 10, 0}, {0, -1, 0}, 20.0f).has_value()) << "the ground is out";
    EXPECT_EQ(world.raycast({0.1f, 10, 0}, {0, -1, 0}, 20.0f)->object, &b);
    frames(5);
    // Five steps of free fall cover only about 0.06, which is why the bound is this close to the
    // resting height of 1.
    EXPECT_LT(at(b).y, 0.99f) << "nothing holds it up";
    ground.set_active(true);
    b.rect().set_world_position({0, 3, 0});
    body(b).set_velocity({});
    frames(80);
    EXPECT_NEAR(at(b).y, 1.0f, 0.05f);

    // Destroyed: out from the request on, gone with the object at the end of the frame; the ball
    // hears no exit from an object that went away.
    const std::size_t calls = on_ball.calls.size();
    world.destroy(&ground);
    // At x 0.8 the ray misses the ball of radius 0.5 but would meet the ground, and again no frame
    // has run since the request.
    EXPECT_FALSE(world.raycast({0.8f, 10, 0}, {0, -1, 0}, 20.0f).has_value());
    frames(1);
    EXPECT_EQ(world.physics().body_count(), 1u);
    frames(30);
    EXPECT_LT(at(b).y, 0.0f);
    EXPECT_EQ(on_ball.calls.size(), calls);

    // A collider removed on its own: the ball's body goes on without it.
    world.destroy(b.get_component<engine::SphereCollider>());
    frames(1);
    EXPECT_EQ(world.physics().body_count(), 1u);
    EXPECT_FALSE(world.raycast({0, at(b).y + 5, 0}, {0, -1, 0}, 20.0f).has_value());
    world.destroy(&b);
    frames(1);
    EXPECT_EQ(world.physics().body_count(), 0u);
}

TEST_F(PhysicsTest, AHandlerThatDestroysWhatItTouchedDoesNotStopTheOtherSideHearingIt) {
    // The brick game: a block hit by the ball is destroyed by its own handler.
    class Breaks : public engine::Behaviour {
    public:
        // Asks for its own object's destruction while the contact is still being reported. The
        // ball's recorder must still get a valid reference, since it reads the block's name.
        void on_collision_enter(GameObject&) override { world().destroy(&game_object()); }
    };
    GameObject& block = box("Block", {0, 0, 0}, {2, 1, 2});
    block.add_component<Breaks>();
    world.awaken(block);
    GameObject& b = ball("Ball", {0, 3, 0});
    Contacts& on_ball = contacts_on(b);
    frames(60);
    EXPECT_EQ(on_ball.calls, (std::vector<std::string>{"enter:Block"}));
    EXPECT_EQ(world.find_any("Block"), nullptr);
    EXPECT_LT(at(b).y, 0.0f) << "the ball went on through where the block was";
}

TEST_F(PhysicsTest, ABodyThrownBeyondWhatAFloatHoldsStopsWhereItWas) {
    GameObject& b = ball("Rocket", {3.4e38f, 1, 2});
    body(b).use_gravity = false;
    body(b).set_velocity({3.4e38f, 0, 0});
    // 3.4e38 lies just below the largest float. One step would add 3.4e38 * 0.02 = 6.8e36, and the
    // sum, about 3.47e38, overflows to infinity. The body must keep its last finite position and
    // lose its velocity.
    frames(2);
    EXPECT_FLOAT_EQ(at(b).x, 3.4e38f);
    EXPECT_FLOAT_EQ(at(b).y, 1.0f);
    EXPECT_EQ(body(b).velocity(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsTest, ColliderFieldsChangedLaterTakeEffectAtTheNextStep) {
    GameObject& ground = box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& b = ball("Ball", {0, 3, 0});
    frames(80);
    ASSERT_NEAR(at(b).y, 1.0f, 0.05f);
    ground.get_component<engine::BoxCollider>()->size = {10, 3, 10};  // top now at 1.5
    // Lifted clear first: the ball's old centre at 1 would now be inside the taller box. It then
    // lands at 1.5 + 0.5 = 2.
    b.rect().set_world_position({0, 4, 0});
    frames(80);
    EXPECT_NEAR(at(b).y, 2.0f, 0.05f);
    ground.get_component<engine::BoxCollider>()->set_enabled(false);
    frames(30);
    EXPECT_LT(at(b).y, 1.0f);
}

// A small scene with bounces, friction and a spin, run in its own World; the positions of every
// body after `frames`.
std::vector<float> simulate(int frame_count) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("quiltora-physics-" + std::to_string(::getpid()));
    engine::Prefs prefs(data);
    engine::HeadlessBackend backend(50);
    engine::Registry registry;
    std::vector<float> out;
    {
        // The inner scope ends the World before its data folder is removed below, while the
        // registry, backend and prefs it refers to still exist.
        engine::World world(
            registry, backend, prefs,
            engine::WorldSettings{std::filesystem::path(QUILTORA_TESTS_DIR) / "platform" / "assets", data, 1});
        auto& ground = world.create_object("Ground");
        ground.rect().set_local_rotation({0, 0, 8});  // a slope
        ground.add_component<engine::BoxCollider>().size = {30, 1, 30};
        std::vector<GameObject*> bodies;
        for (int i = 0; i < 6; ++i) {
            auto& o = world.create_object("B" + std::to_string(i));
            o.rect().set_local_position({-4.0f + 1.3f * static_cast<float>(i), 3.0f + 0.7f * static_cast<float>(i),
                                         0.1f * static_cast<float>(i)});
            // Even bodies are bouncy spheres and odd ones boxes with low friction, so both shapes
            // and both material fields take part in the comparison.
            if (i % 2 == 0) {
                auto& s = o.add_component<engine::SphereCollider>();
                s.bounciness = 0.5f;
            } else {
                auto& c = o.add_component<engine::BoxCollider>();
                c.size = {0.8f, 0.6f, 0.7f};
                c.friction = 0.3f;
            }
            auto& rb = o.add_component<engine::Rigidbody>();
            rb.mass = 1.0f + static_cast<float>(i);
            rb.set_angular_velocity({0.3f * static_cast<float>(i), 0, 1});
            bodies.push_back(&o);
        }
        // Each frame lasts exactly one fixed step, so the number of steps does not depend on real
        // time.
        for (int f = 0; f < frame_count; ++f) world.step_frame(1.0 / 50);
        for (const GameObject* o : bodies) {
            const Vec3 p = o->rect().world_position();
            const Vec3 r = o->rect().local_rotation();
            // Six floats per body, 36 in all. The length depends on the bodies and not on the
            // frames, so runs of different lengths can be compared byte by byte.
            out.insert(out.end(), {p.x, p.y, p.z, r.x, r.y, r.z});
        }
    }
    std::filesystem::remove_all(data);
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameNumbersBitForBit) {
    const std::vector<float> first = simulate(150);
    const std::vector<float> second = simulate(150);
    ASSERT_EQ(first.size(), second.size());
    // Compares the raw bytes with no tolerance; even 0 and -0 would differ. The sizes are asserted
    // equal first, so the read stays within both vectors.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And the scene did something: the bodies slid and tumbled.
    const std::vector<float> early = simulate(5);
    EXPECT_NE(std::memcmp(first.data(), early.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
