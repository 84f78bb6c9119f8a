// Scene values out of range stop the scene's load with one error naming the file and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/enemies/SceneLoadError.h"

using enemytest::loadError;

namespace {

// Each test describes one enemy as JSON, hands it to loadError and searches the text that comes
// back; an empty string means the scene loaded. The helper starts from a component holding just
// its type and lays the caller's values over it, so a case states nothing but the field it sets.
// Values that must fail are paired with ones that must load, which shows that the chosen value
// causes the error and not the rest of the description.
nlohmann::json lie(nlohmann::json values) {
    nlohmann::json component = {{"type", "Lie"}};
    component.update(values);
    return {{"template", "Prefabs/Enemies/Lie"}, {"name", "Lie 1"}, {"components", {component}}};
}

}  // namespace

TEST(EnemySceneValues, OutOfRangeValuesNameTheSceneAndTheField) {
    struct Case {
        nlohmann::json enemy;
        const char* field;
    };
    // The second column is searched for as a substring, so most cases pin only the field's name.
    // The 21474837 case pins the whole sentence: object, value found and allowed range.
    const Case cases[] = {
        {lie({{"heath", -1}}), "Lie.heath"},
        {lie({{"heath", 21474837}}), "Lie.heath on 'Lie 1': is 21474837, it must be from 0 to 10000"},
        {lie({{"numberBullet", -2}}), "'numberBullet'"},
        {lie({{"bulletPosition", nullptr}}), "'bulletPosition'"},
        {lie({{"prefabBullet", nullptr}}), "'prefabBullet'"},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.enemy);
        EXPECT_NE(error.find("Scenes/Test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find("Lie 1"), std::string::npos) << error;
    }
    // Zero is the lowest value accepted for both fields, so the checks above must reject -1 and -2
    // without rejecting 0.
    EXPECT_EQ(loadError(lie({{"heath", 0}, {"numberBullet", 0}})), "");
}

TEST(EnemySceneValues, AGateWithoutARunnerTemplateAndATurretShortOfMuzzlesFailTheLoad) {
    const std::string gate = loadError(
        {{"name", "Gate 1"}, {"components", {{{"type", "RunnerGate"}, {"runnerTemplate", "Enemies/Nobody"}}}}});
    EXPECT_NE(gate.find("Scenes/Test.json"), std::string::npos) << gate;
    EXPECT_NE(gate.find("'runnerTemplate'"), std::string::npos) << gate;
    EXPECT_NE(gate.find("Gate 1"), std::string::npos) << gate;
    const std::string turret =
        loadError({{"template", "Prefabs/Enemies/Spinner"},
                   {"name", "Spinner 1"},
                   {"components", {{{"type", "Spinner"}, {"bulletPositions", {"Spinner 1/MuzzleUp"}}}}}});
    EXPECT_NE(turret.find("'bulletPositions'"), std::string::npos) << turret;
    const std::string runner = loadError({{"template", "Prefabs/Enemies/Runner"},
                                          {"name", "Runner 1"},
                                          {"components", {{{"type", "Runner"}, {"nextTransform", nullptr}}}}});
    EXPECT_NE(runner.find("'nextTransform'"), std::string::npos) << runner;
    // With no components of its own the gate still loads, so the first failure comes from the
    // runnerTemplate value given there.
    EXPECT_EQ(loadError({{"template", "Prefabs/Enemies/RunnerGate"}, {"name", "Gate 2"}}), "");
}
