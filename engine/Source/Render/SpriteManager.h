#pragma once
// Factory and owner of every sprite, animation and mesh sprite. Users keep the plain pointers
// and never delete them; Delete frees one early, the manager's end frees the rest.

#include "Util/Singleton.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

class Animation;
class LuaObject;
class MeshSprite;
class Sprite;
class SpriteBase;

class SpriteManager : public Singleton<SpriteManager>
{
public:
    SpriteManager();
    ~SpriteManager();

    static SpriteManager* GetSingleton() { return CheckedSingleton("SpriteManager"); }

    // By image name ("empty" for none).
    Sprite* CreateSprite(const std::string& imageName);
    Sprite* CreateSprite(const std::string& scriptFile, const std::string& tableName);
    Sprite* CreateSprite(const LuaObject& table);
    Animation* CreateAnimation(const std::string& imageName);
    Animation* CreateAnimation(const std::string& scriptFile, const std::string& tableName);
    Animation* CreateAnimation(const LuaObject& table);
    MeshSprite* CreateMeshSprite(const std::string& imageName, int width, int height, int columns, int rows);
    MeshSprite* CreateMeshSprite(const LuaObject& table);

    // Deletes a drawable this manager made; any other pointer (or one already deleted) is ignored.
    void Delete(SpriteBase* object);
    // Deletes everything, in creation order.
    void DeleteAll();

    std::size_t GetCount() const { return mObjects.size(); }

private:
    template <class T> T* Adopt(T* object);

    // Creation order, with an index for deletion in constant time.
    std::list<SpriteBase*> mObjects;
    std::unordered_map<SpriteBase*, std::list<SpriteBase*>::iterator> mIndex;
};
