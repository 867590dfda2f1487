"""Shapes and a supersampling renderer shared by the icon scripts.

A shape is a test of a point: shape(x, y) is true when the point lies inside.
Angles are in degrees, clockwise from twelve o'clock, with y growing downwards
as on the screen.
"""
import math


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def point_at(cx, cy, radius, angle):
    a = math.radians(angle)
    return cx + radius * math.sin(a), cy - radius * math.cos(a)


def line(ax, ay, bx, by, width):
    """A stroke with round caps."""
    return lambda x, y: distance_to_segment(x, y, ax, ay, bx, by) <= width / 2


def polyline(points, width):
    """Strokes through the points, with round caps and joins."""
    segments = [line(*a, *b, width) for a, b in zip(points, points[1:])]
    return union(*segments)


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def ring(cx, cy, radius, width):
    """The outline of a circle; radius is the middle of the stroke."""
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def arc(cx, cy, radius, width, start, end):
    """Part of a ring, clockwise from start to end, with round caps."""
    span = (end - start) % 360

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        angle = math.degrees(math.atan2(x - cx, cy - y))
        return abs(d - radius) <= width / 2 and (angle - start) % 360 <= span

    caps = [disc(*point_at(cx, cy, radius, a), width / 2) for a in (start, end)]
    return union(inside, *caps)


def ellipse_outline(cx, cy, rx, ry, width):
    """The outline of an ellipse, its distance taken to first order, which is
    close enough for strokes thin beside the radii."""
    def inside(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(u, v)
        gradient = math.hypot(u / rx, v / ry)
        if gradient == 0:
            return False
        return abs(k - 1) * k / gradient <= width / 2
    return inside


def box(x0, y0, x1, y1):
    """A filled rectangle."""
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, width):
    """The outline of a rectangle, drawn inside its edges."""
    return difference(box(x0, y0, x1, y1), box(x0 + width, y0 + width, x1 - width, y1 - width))


def polygon(points):
    """A filled polygon, by the even-odd rule."""
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        crossings = 0
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings += 1
        return crossings % 2 == 1
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def intersection(*shapes):
    return lambda x, y: all(shape(x, y) for shape in shapes)


def difference(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def render(size, samples, layers):
    """Rows of (r, g, b, alpha) pixels, each the average of samples x samples
    points. Layers go from back to front as (colour, shape), in unit
    coordinates where the picture spans 0..1 on both axes."""
    front_first = list(reversed(layers))
    n = samples * samples
    offsets = [(s + 0.5) / samples for s in range(samples)]
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for oy in offsets:
                y = (py + oy) / size
                for ox in offsets:
                    x = (px + ox) / size
                    for colour, shape in front_first:
                        if shape(x, y):
                            total[0] += colour[0]
                            total[1] += colour[1]
                            total[2] += colour[2]
                            covered += 1
                            break
            rgb = [round(t / covered) for t in total] if covered else [0, 0, 0]
            row.append((*rgb, round(covered * 255 / n)))
        pixels.append(row)
    return pixels
