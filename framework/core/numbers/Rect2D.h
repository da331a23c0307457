#pragma once
// Axis-aligned float rectangle described by its centre and size, with its edges cached: every
// setter recomputes them, so the edge reads cost nothing.

namespace vantor {

class Rect2D {
public:
    Rect2D(float x, float y, float width, float height)
        : m_X(x), m_Y(y), m_Width(width), m_Height(height) {
        UpdateValue();
    }
    virtual ~Rect2D() = default;

    float xMin() const { return m_MinX; }
    float xMax() const { return m_MaxX; }
    float yMin() const { return m_MinY; }
    float yMax() const { return m_MaxY; }

    float x() const { return m_X; }
    float y() const { return m_Y; }
    float width() const { return m_Width; }
    float height() const { return m_Height; }
    void SetX(float value) { m_X = value; UpdateValue(); }
    void SetY(float value) { m_Y = value; UpdateValue(); }
    void SetWidth(float value) { m_Width = value; UpdateValue(); }
    void SetHeight(float value) { m_Height = value; UpdateValue(); }

    // The edges count as inside.
    bool IsInRect(float x, float y) const {
        return x >= m_MinX && x <= m_MaxX && y >= m_MinY && y <= m_MaxY;
    }

protected:
    void UpdateValue() {
        m_MinX = m_X - m_Width / 2;
        m_MaxX = m_X + m_Width / 2;
        m_MinY = m_Y - m_Height / 2;
        m_MaxY = m_Y + m_Height / 2;
    }

private:
    float m_X, m_Y, m_Width, m_Height;
    float m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;
};

}  // namespace vantor
