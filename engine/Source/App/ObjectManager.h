#pragma once
// Holds objects that live as long as the application and deletes them with it.

#include "Util/Singleton.h"

#include <vector>

// Base of the objects the ObjectManager can hold.
class ManagedObject
{
public:
    virtual ~ManagedObject() = default;
};

class ObjectManager : public Singleton<ObjectManager>
{
public:
    ObjectManager() = default;
    virtual ~ObjectManager();

    // Takes ownership; the object is deleted with the manager.
    void Add(ManagedObject* object);
    std::size_t GetCount() const { return mObjects.size(); }

private:
    std::vector<ManagedObject*> mObjects;
};
