#pragma once
// A level map's object layers become the level: every object's class says what it is. The
// classes "Ground", "EnemyGround", "Sea", "MoveUp", "Wall" and "Border" make collider objects
// under the map (rectangles and polygons); any other class names a template under Prefabs/
// ("Enemies/Lie" is Prefabs/Enemies/Lie), copied at the object's place with the object's custom
// properties set as the template's scene values. The copies wake together, after every object
// of the map is placed. The classes and properties are listed in docs/levels.md.
class TMXMap;

namespace game {

class MapPlacement {
public:
    /// Places every object of the map's object groups; throws MapError naming the map file and the
    /// object id for a class without a template, a property no component of it has, or a shape
    /// that class cannot take.
    static void Place(TMXMap& map);
};

}  // namespace game
