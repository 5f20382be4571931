# How well the ink of two pictures of the same page meets, line by line: the lines are the bands
# of rows with ink in the first picture, parted by rows without; for each band one line
# "TOP BOTTOM FIRST_IN_SECOND SECOND_IN_FIRST", the shares (0 to 1) of each picture's ink pixels
# (darker than mid-grey) that have ink of the other within RADIUS pixels. The pictures must be of
# one size. Usage: ink_overlap.py FIRST.png SECOND.png [RADIUS]
import sys

from PIL import Image, ImageFilter


def ink(path):
    picture = Image.open(path).convert('L')
    return picture.point(lambda v: 255 if v < 128 else 0)


def main(first_path, second_path, radius):
    first, second = ink(first_path), ink(second_path)
    if first.size != second.size:
        sys.exit('the pictures differ in size: %s and %s' % (first.size, second.size))
    width, height = first.size
    # Ink grown by the radius: a pixel of the other picture within it counts as met.
    grow = ImageFilter.MaxFilter(2 * radius + 1)
    first_near, second_near = first.filter(grow), second.filter(grow)
    a, b, a_near, b_near = first.load(), second.load(), first_near.load(), second_near.load()
    rows = [any(a[x, y] for x in range(width)) for y in range(height)]
    y = 0
    while y < height:
        if not rows[y]:
            y += 1
            continue
        top = y
        while y < height and rows[y]:
            y += 1
        bottom = y  # past the band; the other picture's ink may stand a little higher or lower
        low, high = max(0, top - 2 * radius), min(height, bottom + 2 * radius)
        a_ink = a_met = b_ink = b_met = 0
        for row in range(low, high):
            for x in range(width):
                if a[x, row]:
                    a_ink += 1
                    a_met += 1 if b_near[x, row] else 0
                if b[x, row]:
                    b_ink += 1
                    b_met += 1 if a_near[x, row] else 0
        print(top, bottom, '%.3f' % (a_met / a_ink if a_ink else 0), '%.3f' % (b_met / b_ink if b_ink else 0))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 2)
