/*
 * Checks where AddForce puts its effect: two modes add to the accumulated force and two change the
 * velocity at once. No simulation step runs, so the accumulated force can be read back unchanged.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"

using namespace engine;

TEST(RigidbodyTest, EachForceModeChangesItsOwnPartOfTheBody) {
    // Holds the result of a single call for a mass of 2. With a force of (4, 0, -2), Acceleration
    // gives 4 * 2 = 8 in x and Impulse gives 4 / 2 = 2.
    struct Case { ForceMode mode; Vector3 velocity; Vector3 force; };
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 0}, {4, 0, -2}},
        {ForceMode::Acceleration, {0, 0, 0}, {8, 0, -4}},   // times the mass
        {ForceMode::Impulse, {2, 0, -1}, {0, 0, 0}},        // over the mass
        {ForceMode::VelocityChange, {4, 0, -2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rigidbody body;
        body.mass = 2.0f;
        body.AddForce({4, 0, -2}, c.mode);
        body.AddForce({4, 0, -2}, c.mode);  // twice: the parts add up
        // Exact comparison works because these small whole numbers are exact in float.
        EXPECT_EQ(body.velocity, c.velocity * 2.0f) << static_cast<int>(c.mode);
        EXPECT_EQ(body.accumulatedForce(), c.force * 2.0f) << static_cast<int>(c.mode);
    }
}

TEST(RigidbodyTest, KinematicOrMasslessBodiesTakeNoForce) {
    Rigidbody kinematic;
    kinematic.isKinematic = true;
    Rigidbody massless;
    // An impulse is divided by the mass, so a mass of zero has to be caught first.
    massless.mass = 0.0f;
    // Pointers, so that the calls change the bodies themselves and not copies.
    for (Rigidbody* body : {&kinematic, &massless}) {
        body->AddForce({1, 1, 1}, ForceMode::Impulse);
        body->AddForce({1, 1, 1}, ForceMode::Force);
        EXPECT_EQ(body->velocity, Vector3{});
        EXPECT_EQ(body->accumulatedForce(), Vector3{});
    }
}
