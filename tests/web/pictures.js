// Pictures of the page compared with the Linux game's screenshots.
'use strict';

// Both pictures are compared in the page itself, which can decode PNGs.
async function pixelDifference(page, a, b) {
  return page.evaluate(
    async (one, two) => {
      const load = (data) =>
        new Promise((resolve, reject) => {
          const img = new Image();
          img.onload = () => resolve(img);
          img.onerror = reject;
          img.src = 'data:image/png;base64,' + data;
        });
      const [x, y] = [await load(one), await load(two)];
      const pixels = (img) => {
        const c = document.createElement('canvas');
        c.width = 600;
        c.height = 1024;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, 600, 1024);
        return g.getImageData(0, 0, 600, 1024).data;
      };
      const [p, q] = [pixels(x), pixels(y)];
      let sum = 0;
      let far = 0;
      for (let i = 0; i < p.length; i += 4) {
        const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
        sum += d;
        if (d > 64) far++;
      }
      return { sizes: [x.width, x.height, y.width, y.height], mean: sum / (p.length / 4), far: far / (p.length / 4) };
    },
    a,
    b
  );
}

module.exports = { pixelDifference };
