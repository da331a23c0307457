#pragma once
// A small reference count for shared resource objects: AddRef/SubRef, and OnZeroRef when the
// count passes from 1 to 0 (resource classes release themselves there).
namespace vantor {

class RefCounter {
public:
    virtual ~RefCounter() = default;

    virtual int refCount() const { return m_RefCount; }
    virtual void AddRef() { ++m_RefCount; }
    // Below zero the count keeps going down; OnZeroRef runs only on a step from 1 to 0.
    virtual void SubRef() {
        if (--m_RefCount == 0) OnZeroRef();
    }

protected:
    virtual void OnZeroRef() {}
    // Back to no references without any notification (a pooled object handed out again).
    void ResetRefCount() { m_RefCount = 0; }

private:
    int m_RefCount = 0;
};

}  // namespace vantor
