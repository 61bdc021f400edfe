/*
 * Checks the phone: its dial pad, its teleports, the placing of a marker before the camera and its
 * camera screen. The first fixture builds a bare scene and calls the phone's methods directly,
 * which exposes the order and timing of their effects; the second loads free roam and presses the
 * real buttons. Teleports depend on state shared with the gameplay controller: with `Driving` set
 * and a shown `Player_Car` the vehicle travels and is frozen for a while, otherwise the character
 * does. The release runs on game time, so the tests have to step the engine to see it.
 */
#include "gameplay/PhoneSetting.h"

#include <gtest/gtest.h>

#include "gameplay/EmptyScene.h"
#include "gameplay/GameManager.h"
#include "platform/Character.h"
#include "platform/Vehicle.h"

namespace {

// A phone with its panel, the on-foot character, a drivable vehicle and one destination; the
// gameplay controller is only the holder of Driving and Player_Car here.
class PhoneSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootEmptyScene();
        auto& e = eng::E();
        auto ui = eng::MakeObject("Phone");
        phone = ui->AddComponent<PhoneSetting>().self<PhoneSetting>();
        auto& display = ui->CreateChild("displayText");
        phone->displayText = display.AddComponent<eng::Text>().self<eng::Text>();
        // The call button and `btnmobile` start hidden and `phoneset` shown, the state of an open
        // phone. Finding them switched later therefore proves that the phone did it.
        phone->callbtn = Hidden(*ui, "callbtn");
        phone->phoneset = ui->CreateChild("phoneset").ref();
        phone->btnmobile = Hidden(*ui, "btnmobile");
        e.Spawn(std::move(ui));

        auto human = eng::MakeObject("Human");
        // Neither the origin nor the destination, so a character that was left alone can be told
        // from one that was moved.
        human->transform.localPosition = {1, 0, 1};
        human->AddComponent<eng::CharacterController>();
        phone->playerHuman = e.Spawn(std::move(human)).ref();

        auto car = eng::MakeObject("Vehicle0");
        body = car->AddComponent<eng::Rigidbody>().self<eng::Rigidbody>();
        carController = car->AddComponent<eng::CarController>().self<eng::CarController>();
        carObject = e.Spawn(std::move(car)).ref();

        auto dest = eng::MakeObject("Beach");
        dest->transform.localPosition = {50, 0, -20};
        dest->transform.SetEulerAngles({0, 90, 0});
        phone->beachPos = e.Spawn(std::move(dest)).ref();

        auto gmo = eng::MakeObject("GameManager");
        auto& gm = gmo->AddComponent<QZ::GameManager>();
        gm.SetEnabled(false);  // a data holder: no scene start
        // Set by hand, since the component is disabled; `Driving` and `Player_Car` are shared
        // through this instance.
        QZ::GameManager::instance = gm.self<QZ::GameManager>();
        e.Spawn(std::move(gmo));
        e.Frame();
    }
    static eng::Ref<eng::Object> Hidden(eng::Object& parent, const std::string& name) {
        auto& o = parent.CreateChild(name);
        o.SetActive(false);
        return o.ref();
    }
    QZ::GameManager& gm() { return *QZ::GameManager::instance; }
    // Both values are needed for a vehicle teleport. `Driving` alone sends the character instead,
    // as `DrivingWithoutAShownVehicleMovesTheCharacter` shows.
    void Drive() {
        gm().Driving = true;
        gm().Player_Car = carObject;
    }

    eng::Ref<PhoneSetting> phone;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::CarController> carController;
    eng::Ref<eng::Object> carObject;
};

TEST_F(PhoneSettingTest, DialPadHoldsElevenDigitsAndDeletesOnlyWhatIsThere) {
    // Deleting from an empty number must change nothing, and must not bring up the call button
    // either.
    phone->RemoveDigit();
    EXPECT_EQ(phone->dialpadtxt, "");
    EXPECT_FALSE(phone->callbtn->activeSelf());

    // The digits run from 0 to 9 and then 0 again, which makes exactly eleven.
    for (int i = 0; i < 11; ++i)
        phone->inputdial(std::to_string(i % 10));
    EXPECT_EQ(phone->displayText->text, "01234567890");
    EXPECT_TRUE(phone->callbtn->activeSelf());

    // Hidden again so that only the refused twelfth digit can be what shows it.
    phone->callbtn->SetActive(false);
    phone->inputdial("7");  // a full number only shows the call button
    EXPECT_EQ(phone->dialpadtxt, "01234567890");
    EXPECT_TRUE(phone->callbtn->activeSelf());

    // Removing the final 0 leaves ten digits, so the 7 that was refused before now fits as the
    // eleventh.
    phone->RemoveDigit();
    EXPECT_EQ(phone->displayText->text, "0123456789");
    phone->inputdial("7");
    EXPECT_EQ(phone->displayText->text, "01234567897");
}

TEST_F(PhoneSettingTest, OnFootTeleportPlacesTheCharacterBehindItsDisabledControllerAtOnce) {
    // Drops what the setup recorded, so the comparison below sees the teleport's own two entries
    // and nothing else.
    eng::E().record.clear();
    phone->GoTobeach();

    auto& human = phone->playerHuman->transform;
    EXPECT_EQ(human.position(), eng::Vec3(50, 0, -20));
    EXPECT_NEAR(human.eulerAngles().y, 90.0f, 1e-3);
    // Controller off at the old place, back on at the new place and heading, in this call.
    std::vector<std::string> want = {"character Human off (1.00, 0.00, 1.00) yaw 0.0",
                                     "character Human on (50.00, 0.00, -20.00) yaw 90.0"};
    EXPECT_EQ(eng::E().record, want);
    EXPECT_FALSE(phone->phoneset->activeSelf());
    EXPECT_TRUE(phone->btnmobile->activeSelf());

    eng::E().RunFor(1);  // the controller keeps the new place
    EXPECT_EQ(human.position(), eng::Vec3(50, 0, -20));
}

TEST_F(PhoneSettingTest, DrivingTeleportFreezesTheVehicleForSixTenthsOfGameTime) {
    Drive();
    phone->GoTobeach();
    EXPECT_EQ(carObject->transform.position(), eng::Vec3(50, 0, -20));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(carController->enabled());
    // The phone remembers the body it froze, because the later release needs it.
    EXPECT_EQ(phone->rigidBody, body);
    EXPECT_EQ(phone->playerHuman->transform.position(), eng::Vec3(1, 0, 1));

    eng::E().time.SetTimeScale(0);  // paused: the release waits
    // Real time passes here while game time stands still; a release counted in real seconds would
    // have fired long ago.
    eng::E().RunFor(5);
    EXPECT_TRUE(body->isKinematic);
    eng::E().time.SetTimeScale(1);
    // The two waits close in on the delay of 0.6 seconds: at 0.55 the vehicle is still frozen, at
    // 0.65 it is free.
    eng::E().RunFor(0.55);
    EXPECT_TRUE(body->isKinematic);
    eng::E().RunFor(0.1);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(carController->enabled());
}

TEST_F(PhoneSettingTest, SecondDrivingTeleportWithinTheDelayIsReleasedWithTheFirst) {
    Drive();
    phone->GoTobeach();
    eng::E().RunFor(0.3);
    phone->GoTobeach();
    // Now 0.62 seconds after the first teleport but only 0.32 after the second. The first release
    // is not put off by the second teleport, which on its own would have kept the vehicle frozen
    // until 0.9.
    eng::E().RunFor(0.32);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(carController->enabled());
}

TEST_F(PhoneSettingTest, VehicleDestroyedBeforeItsReleaseIsNoFailure) {
    Drive();
    phone->GoTobeach();
    // The phone still holds the body when its vehicle goes, so the pending release has to notice
    // that the reference has become empty.
    eng::E().Op([&] { eng::E().Destroy(*carObject); });
    eng::E().RunFor(1);
    EXPECT_FALSE(phone->rigidBody);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(PhoneSettingTest, DrivingWithoutAShownVehicleMovesTheCharacter) {
    enum class Car { NotYet, Destroyed, LeftHidden };
    // Three ways to be driving with no usable vehicle: none assigned yet, one destroyed while
    // still referenced, and one that exists but is switched off. In each of them the character has
    // to travel.
    for (Car c : {Car::NotYet, Car::Destroyed, Car::LeftHidden}) {
        SetUp();
        gm().Driving = true;
        if (c != Car::NotYet) gm().Player_Car = carObject;
        if (c == Car::Destroyed) eng::E().Op([&] { eng::E().Destroy(*carObject); });
        if (c == Car::LeftHidden) carObject->SetActive(false);
        // Counted just before the teleport, so that only errors raised by the teleport itself make
        // a difference.
        int errors = eng::E().errorsLogged();
        eng::E().Op([&] { phone->GoTobeach(); });
        EXPECT_EQ(phone->playerHuman->transform.position(), eng::Vec3(50, 0, -20))
            << static_cast<int>(c);
        EXPECT_EQ(eng::E().errorsLogged(), errors) << static_cast<int>(c);
    }
}

TEST_F(PhoneSettingTest, DummyTargetGoesInFrontOfTheActiveCamera) {
    // Makes a plain object with a place and a heading; that is all the placement uses, so it
    // serves for the marker as well as for the two cameras.
    auto cam = [](const char* name, eng::Vec3 at, float yaw) {
        auto o = eng::MakeObject(name);
        o->transform.localPosition = at;
        o->transform.SetEulerAngles({0, yaw, 0});
        return eng::E().Spawn(std::move(o)).ref();
    };
    gm().HumanCam = cam("HumanCam", {0, 1, 0}, 90);
    gm().Rcc_cam = cam("Rcc_cam", {10, 3, 10}, 0);
    auto target = cam("Marker", {0, 0, 0}, 0);
    target->SetActive(false);

    phone->TeleportDummyCar(target);
    // The camera at (0, 1, 0) with yaw 90 looks along +x, so the marker lands 12 units ahead and 2
    // above it, and takes over the camera's yaw.
    EXPECT_NEAR(glm::distance(target->transform.position(), eng::Vec3(12, 3, 0)), 0, 1e-4);
    EXPECT_NEAR(target->transform.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_TRUE(target->activeSelf());

    // Switches to the vehicle camera, with no vehicle needed. From (10, 3, 10) looking along +z,
    // the marker goes 20 units ahead and 8 up, to (10, 11, 30).
    gm().Driving = true;
    phone->TeleportDummyCar(target);
    EXPECT_NEAR(glm::distance(target->transform.position(), eng::Vec3(10, 11, 30)), 0, 1e-4);
}

}  // namespace

#include "OpenWorldFixture.h"

namespace {

// The phone as free roam carries it: opened by its button, wired to the scene's places.
class FreeRoamPhoneTest : public OpenWorldTest {
  protected:
    // Looked up among inactive objects too, since closing the phone switches this very object off.
    PhoneSetting& phone() const { return *Find("phoneset").GetComponent<PhoneSetting>(); }
    void Open() {
        eng::Click("Moile_Btn");
        ASSERT_TRUE(Find("phoneset").activeSelf());
    }
};

TEST_F(FreeRoamPhoneTest, EachPlaceButtonTakesThePlayerThereAndClosesThePhone) {
    struct Case {
        const char* button;
        const char* place;
    } cases[] = {
        {"GoTobeach", "beachPos"},    {"GoToParkingPlaza", "ParkingPlaza"},
        {"GoToHome", "HomePlace"},    {"GoToGasStation", "GasStation"},
        {"GoToDockyard", "Dockyard"}, {"GoToRoofTop", "RoofTop"},
        {"GoToAirport", "Airport"},
    };
    // The scene is not rebuilt between places: each trip starts where the last one ended, and the
    // phone has to be opened again because a teleport closes it.
    for (auto& c : cases) {
        Open();
        eng::Click(c.button);
        eng::Transform& place = Find(c.place).transform;
        EXPECT_EQ(Human().transform.position(), place.position()) << c.button;
        EXPECT_NEAR(Human().transform.eulerAngles().y, place.eulerAngles().y, 1e-3) << c.button;
        EXPECT_FALSE(Find("phoneset").activeSelf()) << c.button;
        EXPECT_TRUE(Shown(gm().Moile_Btn)) << c.button;
        eng::E().RunFor(0.5);  // the character controller keeps the new place
        EXPECT_EQ(Human().transform.position(), place.position()) << c.button;
    }
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(FreeRoamPhoneTest, VehicleSentToTheRoofTopStaysUpThereWhileFrozenThenDrops) {
    EnterWithReward("ParkedVehicle0");
    eng::E().RunFor(3);
    eng::Object& car = *gm().Player_Car;
    // Copies, not references, so both still hold the values from before the trip when they are
    // compared after it.
    const eng::Vec3 roof = Find("RoofTop").transform.position();
    const eng::Vec3 onFoot = Human().transform.position();
    Open();
    eng::Click("GoToRoofTop");
    EXPECT_EQ(car.transform.position(), roof);
    EXPECT_EQ(Human().transform.position(), onFoot) << "the vehicle travels, not the character";
    // Still inside the 0.6 seconds of the freeze; together with the 0.1 below it passes them, as
    // in the bare scene.
    eng::E().RunFor(0.55);
    EXPECT_EQ(car.transform.position(), roof) << "frozen: neither driven nor falling";
    EXPECT_FALSE(car.GetComponent<eng::CarController>()->enabled());
    eng::E().RunFor(0.1);
    EXPECT_TRUE(car.GetComponent<eng::CarController>()->enabled());
    EXPECT_FALSE(car.GetComponent<eng::Rigidbody>()->isKinematic);
    // Time enough to fall from the roof; a height of exactly 0 means that the vehicle has come to
    // rest on the ground.
    eng::E().RunFor(4);
    EXPECT_EQ(car.transform.position().y, 0.0f);
}

TEST_F(FreeRoamPhoneTest, CameraViewShowsTheCameraScreenAndHomeTurnsOnlyTheCameraOff) {
    Open();
    eng::Click("Cameraview");
    PhoneSetting& ph = phone();
    // The list holds the addresses of the phone's own references, so a failure can print the name
    // of the object concerned.
    for (auto* o : {&ph.phone, &ph.Homebtn, &ph.home[24], &ph.cameraToDisplay})
        EXPECT_TRUE((*o)->activeSelf()) << (*o)->name;
    EXPECT_TRUE(ph.displayImage->gameObject().activeSelf());
    EXPECT_FALSE(ph.home[23]->activeSelf()) << "only the camera screen";

    // Despite the button's name, the phone stays on its camera screen with the image still shown;
    // only `cameraToDisplay` goes off.
    eng::Click("homefun");
    EXPECT_FALSE(ph.cameraToDisplay->activeSelf());
    for (auto* o : {&ph.phone, &ph.Homebtn, &ph.home[24]})
        EXPECT_TRUE((*o)->activeSelf()) << (*o)->name;
    EXPECT_TRUE(ph.displayImage->gameObject().activeSelf());
}

}  // namespace
