#pragma once
// Weighted nearest-vector search: a list of source vectors, each scored against a target by a
// squared distance in which every dimension has its own weight; a query sorts the sources by
// that score (nearest first), so they can then be read in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace vantor {

class IVectorData {
public:
    virtual ~IVectorData() = default;
    virtual int vectorDimension() const = 0;
    virtual const std::vector<float>& vectorRawData() const = 0;
    virtual float vectorScore() const = 0;
    virtual void setVectorScore(float value) = 0;
};

class VectorData : public IVectorData {
public:
    // Allocates `dimension` coordinates, all 0. A subclass that reports another dimension
    // through vectorDimension passes that same dimension here.
    explicit VectorData(int dimension = 2);

    int vectorDimension() const override { return m_VectorDimension; }
    const std::vector<float>& vectorRawData() const override { return m_VectorRawData; }
    void setVectorRawData(std::vector<float> data) { m_VectorRawData = std::move(data); }
    float vectorScore() const override { return m_VectorScore; }
    // Stores AdjustValue(value).
    void setVectorScore(float value) override { m_VectorScore = AdjustValue(value); }

    // One coordinate; an index outside the coordinates reads 0 and ignores writes.
    float operator[](int index) const;
    void Set(int index, float value);

protected:
    // Maps a computed distance to the stored score; unchanged by default.
    virtual float AdjustValue(float value) const { return value; }

private:
    std::vector<float> m_VectorRawData;
    float m_VectorScore = 0;
    int m_VectorDimension;
};

class VectorEngine {
public:
    // A missing (empty) weight list becomes one weight of 1 per dimension.
    VectorEngine(int dimension, std::vector<float> weight = {});

    int dimension() const { return m_Dimension; }
    void SetDiamensionWeight(std::vector<float> weight) { m_DiamensionWeight = std::move(weight); }
    void AddSourceData(std::shared_ptr<VectorData> data);
    void AddSourceData(const std::vector<std::shared_ptr<VectorData>>& data);

    // Scores and sorts all sources, then returns the nearest; null when there are none.
    std::shared_ptr<VectorData> Query(const VectorData& target);
    // Scores and sorts all sources, nearest first. Equal scores come in no defined order.
    void SortData(const VectorData& target);
    // The source at that position of the current order; null outside the list.
    std::shared_ptr<VectorData> GetData(int index) const;

    // Sum over the target's dimensions of weight[i] * (target[i] - source[i])^2. A dimension
    // that the weights or either vector lack counts with weight 1, respectively contributes
    // nothing.
    float SqrMagnitude(const VectorData& target, const VectorData& source) const;
    // Per dimension, with r = target[i] / source[i]: nothing when r < 0.8; otherwise a penalty
    // (100 r below 1, 1000 (r - 1) + 100 below 1.2, -50 (r - 1.5) + 200 above) plus the
    // weighted squared difference.
    float SqrMagnitude2(const VectorData& target, const VectorData& source) const;

private:
    float Weight(int i) const;
    std::vector<std::shared_ptr<VectorData>> m_SourceDataList;
    int m_Dimension;
    std::vector<float> m_DiamensionWeight;
};

// A named three-dimensional point, for VectorEngineTester.
class VectorDataTester : public VectorData {
public:
    VectorDataTester(std::string name_, float a, float b, float c);
    int vectorDimension() const override { return 3; }
    std::string name;
};

// Debug aid: an engine of fifteen named sample points ("X1".."X5" on the x axis, "Y1".."Y5" on
// the y axis, "X1Y1".."X5Y5" on the diagonal) that logs the three nearest to a target entered
// in the editor. Awake and OnValidate are the engine's creation and settings-changed hooks.
class VectorEngineTester {
public:
    bool m_Debug = false;  // one-shot trigger
    engine::Vector3 m_TargetValue;

    void Awake();
    void OnValidate();
    VectorEngine* engineForTest() { return m_Engine.get(); }

private:
    std::unique_ptr<VectorEngine> m_Engine;
};

}  // namespace vantor
