// The part of the Allegro 4 library the game uses, for the browser: the same
// names and meanings, written from the library's manual (allegro4-doc) over
// memory bitmaps and the page.  Everything the game does not use is left out.
// Bitmaps are 32 bits a pixel only, 0x00RRGGBB as makecol32 makes them on the
// desktop; pictures of other depths are converted to it as they are loaded.
#ifndef VELMORA_WEB_ALLEGRO_H
#define VELMORA_WEB_ALLEGRO_H

#include <errno.h>
#include <stddef.h>
#include <stdint.h>

#ifndef TRUE
#define TRUE (-1)
#define FALSE 0
#endif

// ---------------------------------------------------------------- the system
#define ALLEGRO_ERROR_SIZE 256
extern char allegro_error[ALLEGRO_ERROR_SIZE];

int allegro_init(void);
// On the page, not in a box: the text stays shown there.
void allegro_message(const char *formato, ...);
void set_window_title(const char *nome);
int set_close_button_callback(void (*funcao)(void));
int desktop_color_depth(void);

// The program's main is renamed, as the manual says END_OF_MAIN() does where
// a platform needs it: the browser's runtime loses the status main returns
// once main has slept, so the real main (inicio.cpp) ends the program with it.
#define main _mangled_main
int _mangled_main(int argc, char **argv);
#define END_OF_MAIN()

// ---------------------------------------------------------------- bitmaps
typedef struct BITMAP {
    int w, h;               // size in pixels
    int clip;               // non-zero when the clip rectangle applies
    int cl, cr, ct, cb;     // clip rectangle: left and top inclusive, right and bottom exclusive
    int profundidade;       // bits a pixel: always 32 here
    uint32_t *pixels;       // the rows one after another, w pixels each
    unsigned char *line[];  // the start of each row
} BITMAP;

BITMAP *create_bitmap(int w, int h);
BITMAP *create_bitmap_ex(int profundidade, int w, int h);
void destroy_bitmap(BITMAP *b);
int bitmap_color_depth(BITMAP *b);
int bitmap_mask_color(BITMAP *b);

// Both corners inclusive, as the manual's clipping calls take them.
void set_clip_rect(BITMAP *b, int x1, int y1, int x2, int y2);
void get_clip_rect(BITMAP *b, int *x1, int *y1, int *x2, int *y2);
void add_clip_rect(BITMAP *b, int x1, int y1, int x2, int y2);
void set_clip_state(BITMAP *b, int ligado);
int get_clip_state(BITMAP *b);

// ---------------------------------------------------------------- colours
void set_color_depth(int profundidade);
// Where each channel lies in a 32-bit pixel, as on the desktop: 0x00RRGGBB,
// alpha in the top byte.  The game's fast loader reads the variables.
#define DESLOCAMENTO_R_32 16
#define DESLOCAMENTO_G_32 8
#define DESLOCAMENTO_B_32 0
#define DESLOCAMENTO_A_32 24
extern int _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32, _rgb_a_shift_32;
// In the header, so that the loaders' pixel loops need no call for each pixel.
static inline int makecol32(int r, int g, int b)
{
    return (r & 0xFF) << DESLOCAMENTO_R_32 | (g & 0xFF) << DESLOCAMENTO_G_32 | (b & 0xFF) << DESLOCAMENTO_B_32;
}
static inline int makecol(int r, int g, int b)
{
    return makecol32(r, g, b);
}
static inline int makeacol32(int r, int g, int b, int a)
{
    return (int)((uint32_t)(a & 0xFF) << DESLOCAMENTO_A_32 | (uint32_t)makecol32(r, g, b));
}
static inline int getr(int c)
{
    return c >> DESLOCAMENTO_R_32 & 0xFF;
}
static inline int getg(int c)
{
    return c >> DESLOCAMENTO_G_32 & 0xFF;
}
static inline int getb(int c)
{
    return c >> DESLOCAMENTO_B_32 & 0xFF;
}
#define MASK_COLOR_32 0x00FF00FF  // bright pink: skipped by masked drawing

// ---------------------------------------------------------------- drawing
void clear_bitmap(BITMAP *b);
void clear_to_color(BITMAP *b, int cor);
int getpixel(BITMAP *b, int x, int y);
void putpixel(BITMAP *b, int x, int y, int cor);
void rect(BITMAP *b, int x1, int y1, int x2, int y2, int cor);
void rectfill(BITMAP *b, int x1, int y1, int x2, int y2, int cor);
void blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int destino_x, int destino_y, int w, int h);
void masked_blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int destino_x, int destino_y, int w,
                 int h);
void masked_stretch_blit(BITMAP *origem, BITMAP *destino, int origem_x, int origem_y, int origem_w, int origem_h,
                         int destino_x, int destino_y, int destino_w, int destino_h);
void draw_sprite(BITMAP *destino, BITMAP *sprite, int x, int y);

// ---------------------------------------------------------------- text
typedef struct FONT FONT;
extern FONT *font;   // 8 x 8, fixed width
extern int allegro_404_char;
int text_length(const FONT *f, const char *texto);
int text_height(const FONT *f);
void textprintf_ex(BITMAP *b, const FONT *f, int x, int y, int cor, int fundo, const char *formato, ...);

// ---------------------------------------------------------------- the screen
#define GFX_AUTODETECT_WINDOWED 2
#define GFX_TEXT (-1)
// The canvas's backing store: every drawing on it, a blit above all, is sent to the page.
extern BITMAP *screen;
int set_gfx_mode(int placa, int w, int h, int v_w, int v_h);
// The frame clock paces the program: there is no retrace to wait for.
void vsync(void);

// ---------------------------------------------------------------- mouse and keyboard
#define MOUSE_FLAG_MOVE 1
#define MOUSE_FLAG_LEFT_DOWN 2
#define MOUSE_FLAG_LEFT_UP 4
#define MOUSE_CURSOR_NONE 0
#define MOUSE_CURSOR_ALLEGRO 1
extern volatile int mouse_x, mouse_y, mouse_b;
extern void (*mouse_callback)(int flags);
int install_mouse(void);
int show_os_cursor(int cursor);
void show_mouse(BITMAP *b);

#define KEY_ESC 1
#define KEY_MAX 128
extern volatile char key[KEY_MAX];
int install_keyboard(void);
void clear_keybuf(void);

// ---------------------------------------------------------------- datafiles
#define DAT_ID(a, b, c, d) (((a) << 24) | ((b) << 16) | ((c) << 8) | (d))
#define DAT_MAGIC DAT_ID('A', 'L', 'L', '.')
#define F_NOPACK_MAGIC DAT_ID('s', 'l', 'h', '.')
#define DAT_FILE DAT_ID('F', 'I', 'L', 'E')
#define DAT_DATA DAT_ID('D', 'A', 'T', 'A')
#define DAT_FONT DAT_ID('F', 'O', 'N', 'T')
#define DAT_SAMPLE DAT_ID('S', 'A', 'M', 'P')
#define DAT_MIDI DAT_ID('M', 'I', 'D', 'I')
#define DAT_BITMAP DAT_ID('B', 'M', 'P', ' ')
#define DAT_RLE_SPRITE DAT_ID('R', 'L', 'E', ' ')
#define DAT_C_SPRITE DAT_ID('C', 'M', 'P', ' ')
#define DAT_XC_SPRITE DAT_ID('X', 'C', 'M', 'P')
#define DAT_PROPERTY DAT_ID('p', 'r', 'o', 'p')
#define DAT_END (-1)

typedef struct DATAFILE_PROPERTY {
    char *dat;   // the property's text, ended by a zero
    int type;    // its four-character name
} DATAFILE_PROPERTY;

typedef struct DATAFILE {
    void *dat;                 // the object: a BITMAP for a bitmap
    int type;                  // its four-character type
    long size;                 // its size in the file
    DATAFILE_PROPERTY *prop;   // its properties, ended by DAT_END; NULL for none
} DATAFILE;

// Plain datafiles only: the browser's library reads no compressed data.
DATAFILE *load_datafile(const char *caminho);
void unload_datafile(DATAFILE *d);

// ---------------------------------------------------------------- packfiles
#define F_READ "r"
#define F_READ_PACKED "rp"
#define PACKFILE_FLAG_PACK 4   // the stream is decompressed as it is read

// What the game's datafile check reads of an open stream, as it uses it: the
// flags, the bytes left to read in it, the stream it is a chunk of (NULL for
// the file itself) and, for the file, the system's descriptor.
typedef struct PACKFILE PACKFILE;
struct estado_packfile {
    int flags;
    long todo;
    PACKFILE *parent;
    int hndl;
};
struct PACKFILE {
    struct estado_packfile normal;
};

PACKFILE *pack_fopen(const char *caminho, const char *modo);
int pack_fclose(PACKFILE *f);
long pack_fread(void *destino, long n, PACKFILE *f);
int pack_fseek(PACKFILE *f, int deslocamento);
PACKFILE *pack_fopen_chunk(PACKFILE *f, int comprimir);
PACKFILE *pack_fclose_chunk(PACKFILE *f);

#endif
