/*
 * Adds the parts that set one vehicle apart from another, each as a child of the root, and gives
 * the tool component references to the parts it works on. Most tools sit on the root, while the
 * brush carries its own component. Children are appended in call order, so these functions must
 * run after the common layout, whose indices would otherwise shift.
 */
#include "content/VehicleParts.h"

#include "gameplay/BrushRotate.h"
#include "gameplay/DrivableCar.h"
#include "gameplay/DrumTruck.h"
#include "gameplay/ExcavtorHandle.h"
#include "gameplay/ForkLiftController.h"
#include "gameplay/VehicleChildAnimation.h"
#include "gameplay/blade.h"
#include "platform/Media.h"
#include "platform/Physics.h"

namespace qzcontent {

namespace {

eng::Object& Part(eng::Object& parent, const std::string& name, bool active = true) {
    eng::Object& o = parent.CreateChild(name);
    o.SetActive(active);
    return o;
}

// A part whose animation starts when a contact or a button enables its animator.
eng::Object& AnimatedPart(eng::Object& parent, const std::string& name) {
    eng::Object& o = Part(parent, name);
    // Only the animator is disabled; the object itself stays active.
    o.AddComponent<eng::Animator>().SetEnabled(false);
    return o;
}

// The part must already have its animator, so it has to come from AnimatedPart; the lookup happens
// once, here.
void AddChildAnimation(eng::Object& root, eng::Object& part) {
    root.AddComponent<VehicleChildAnimation>().child = part.GetComponent<eng::Animator>();
}

// Builds a new cone on each call, so thrown cones do not share a body.
eng::ObjectPtr TrafficCone() {
    auto cone = eng::MakeObject("ThrownCone");
    cone->AddComponent<eng::Rigidbody>().mass = 2;
    return cone;
}

}  // namespace

void AddBladeParts(eng::Object& root) {
    auto& tool = root.AddComponent<blade>();
    tool.fork = AnimatedPart(root, "Blade").ref();
    tool.Break_Road = Part(root, "Break_Road", false).ref();
    // The cab view, first in a level's camera cycle.
    Part(root, "DriverView").AddComponent<eng::Camera>();
}

void AddArmParts(eng::Object& root) {
    auto& tool = root.AddComponent<ExcavtorHandle>();
    // After the five common children the arm gets index 5 and the bucket index 6.
    tool.fork = AnimatedPart(root, "Arm").ref();
    AddChildAnimation(root, AnimatedPart(root, "Bucket"));
}

void AddDrumParts(eng::Object& root) {
    auto& tool = root.AddComponent<DrumTruck>();
    // The drum is a plain part without an animator; only the chute gets one.
    tool.fork = Part(root, "Drum").ref();
    tool.water = Part(root, "DrumWater", false).ref();
    AddChildAnimation(root, AnimatedPart(root, "Chute"));
}

void AddForkParts(eng::Object& root) {
    root.AddComponent<ForkLiftController>().fork = Part(root, "Fork").ref();
}

void AddBrushParts(eng::Object& root) {
    Part(root, "Brush").AddComponent<BrushRotate>();
}

void AddTrafficKit(eng::Object& root) {
    auto& car = root.AddComponent<DrivableCar>();
    car.Blust_Paticle = Part(root, "Blast", false).ref();
    eng::Object& pos = Part(root, "ConePos");
    // Three units along z lies beyond the Sedan's box, which is 4 long and so reaches 2 from its
    // centre.
    pos.transform.localPosition = {0, 1, 3};
    car.Pos = pos.ref();
    // Stores the function, not a finished cone.
    car.Prefab = TrafficCone;
    car.Force = {0, 6, 10};
}

}  // namespace qzcontent
