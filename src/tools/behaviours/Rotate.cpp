/*
 * Keeps the rotation as three Euler angles, read from the transform in Start and written back
 * whole after each frame's turn.
 */
#include "tools/behaviours/Rotate.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"

namespace tavrine {

const TypeInfo& Rotate::StaticType() {
    static TypeInfo& t = RegisterClass<Rotate, Component>("Tavrine.Rotate", &Component::StaticType())
                             .Field("angle_x", &Rotate::angle_x)
                             .Field("angle_y", &Rotate::angle_y)
                             .Field("angle_z", &Rotate::angle_z);
    return t;
}

void Rotate::Start() {
    Vector3 e = rectTransform().localEulerAngles;
    angle_x = e.x;
    angle_y = e.y;
    angle_z = e.z;
}

void Rotate::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame adds
    // 2 degrees.
    angle_y += kDegreesPerSecond * Time::deltaTime();
    rectTransform().localEulerAngles = {angle_x, angle_y, angle_z};
}

} // namespace tavrine
