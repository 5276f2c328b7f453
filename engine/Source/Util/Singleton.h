#pragma once
// Base of every engine manager: keeps the one instance where any code can reach it and reports
// a second instance or a missing one.

#include "Util/ReportAssert.h"

template <class T> class Singleton
{
public:
    inline static T* mSingleton = nullptr;

protected:
    // The derived object is not complete yet; the cast only adjusts the address, which matters
    // for managers with more than one base.
    __attribute__((no_sanitize("vptr"))) Singleton()
    {
        if (mSingleton != nullptr)
            REPORT_ENGINE("Only one instance of this class is permitted.");
        mSingleton = static_cast<T*>(this);
    }

    ~Singleton()
    {
        if (mSingleton == nullptr)
            REPORT_ENGINE("The singleton instance is invalid.");
        mSingleton = nullptr;
    }

    // For each manager's static GetSingleton: the report names the class ("X::mSingleton==NULL").
    static T* CheckedSingleton(const char* className)
    {
        if (mSingleton == nullptr)
            REPORT_ENGINE(std::string(className) + "::mSingleton==NULL");
        return mSingleton;
    }

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
