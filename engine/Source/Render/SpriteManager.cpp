/*
 * Creates drawables, records each one in a list and an index, and deletes them on request or when
 * the manager ends. Every Create method passes its new object through Adopt, which is what makes
 * it known to Delete and DeleteAll. The list and the index must hold the same objects, so they
 * change together.
 */
#include "Render/SpriteManager.h"

#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/Sprite.h"

SpriteManager::SpriteManager() = default;

SpriteManager::~SpriteManager()
{
    DeleteAll();
}

template <class T> T* SpriteManager::Adopt(T* object)
{
    mObjects.push_back(object);
    // List iterators stay valid while other elements come and go, so a stored one can be erased
    // later without a search.
    mIndex[object] = std::prev(mObjects.end());
    return object;
}

Sprite* SpriteManager::CreateSprite(const std::string& imageName)
{
    return Adopt(new Sprite(imageName));
}

Sprite* SpriteManager::CreateSprite(const std::string& scriptFile, const std::string& tableName)
{
    return Adopt(new Sprite(scriptFile, tableName));
}

Sprite* SpriteManager::CreateSprite(const LuaObject& table)
{
    return Adopt(new Sprite(table));
}

Animation* SpriteManager::CreateAnimation(const std::string& imageName)
{
    return Adopt(new Animation(imageName));
}

Animation* SpriteManager::CreateAnimation(const std::string& scriptFile, const std::string& tableName)
{
    return Adopt(new Animation(scriptFile, tableName));
}

Animation* SpriteManager::CreateAnimation(const LuaObject& table)
{
    return Adopt(new Animation(table));
}

MeshSprite* SpriteManager::CreateMeshSprite(const std::string& imageName, int width, int height, int columns,
                                            int rows)
{
    return Adopt(new MeshSprite(imageName, width, height, columns, rows));
}

MeshSprite* SpriteManager::CreateMeshSprite(const LuaObject& table)
{
    return Adopt(new MeshSprite(table));
}

void SpriteManager::Delete(SpriteBase* object)
{
    // Only the address is compared and the object is not touched, so a null or unknown pointer
    // ends here harmlessly.
    const auto found = mIndex.find(object);
    if (found == mIndex.end())
        return;
    // Forgotten before it is deleted, so a destructor that hands drawables back finds a list
    // that is consistent.
    mObjects.erase(found->second);
    mIndex.erase(found);
    // The virtual destructor of SpriteBase lets the base pointer destroy the full derived object.
    delete object;
}

void SpriteManager::DeleteAll()
{
    // Detached first: a destructor that calls Delete finds nothing to walk under it.
    std::list<SpriteBase*> objects;
    objects.swap(mObjects);
    mIndex.clear();
    for (SpriteBase* object : objects)
        delete object;
}
