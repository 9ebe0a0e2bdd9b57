// Every fixed fact of the table, the screens and the image datafile lives here:
// sizes, positions, texts and entry numbers.  Nothing else in the program
// writes these numbers out again.
#ifndef VELMORA_CONSTANTES_H
#define VELMORA_CONSTANTES_H

// ---------------------------------------------------------------- the program
// Also read by the Windows resources (src/plataforma/windows/recursos.rc) and tools/build/empacotar_windows.sh.
#define NOME_JOGO "Velmora"
#define VERSAO_JOGO "1.0"
#define EQUIPE "Equipe Velmora"
#define SITE "velmora.example.org"
// The program file's version as Windows numbers it, in figures and in text.
#define VERSAO_ARQUIVO 1, 0, 0, 0
#define VERSAO_ARQUIVO_TEXTO "1.0.0.0"
#define DESCRICAO_JOGO "Velmora, paciência com dois baralhos"
#define DIREITOS "© 2026 Equipe Velmora"

// ---------------------------------------------------------------- window
#define LARGURA_TELA 800
#define ALTURA_TELA 600
#define TITULO_JANELA NOME_JOGO " " VERSAO_JOGO " - " EQUIPE " - " SITE
#define ARQUIVO_IMAGENS "img.dat"
#define ARQUIVO_IMAGENS_2X "img2x.dat"   // the same pictures drawn at twice the size
// the places a file of the game is looked for, and the longest path kept for one
#define LUGARES_MAXIMOS 2
#define CAMINHO_MAXIMO 1024
#define MENSAGEM_MAXIMA 2048   // a message box's text, as the library's message box takes it

// ---------------------------------------------------------------- cards
#define LARGURA_CARTA 60
#define ALTURA_CARTA 85
#define NUM_CARTAS 104   // two packs
#define NUM_POSTOS 13    // ranks of one set, ace to king
#define NUM_NAIPES 4
#define AS 1
#define REI 13

// ---------------------------------------------------------------- piles
#define NUM_COLUNAS 10
#define NUM_ESTOQUES 5
#define NUM_COMPLETAS 8
#define PILHA_ESTOQUE 10    // 10..14
#define PILHA_COMPLETA 15   // 15..22
#define PILHA_RASCUNHO 23   // scratch pile, only while drawing
#define PILHA_MAO 24        // the run being dragged
#define NUM_PILHAS 25
#define CARTAS_POR_ESTOQUE 10
#define CARTAS_NAS_COLUNAS 54
#define PRIMEIRA_ABERTA 41  // dealt cards numbered above 40 lie face up

// ---------------------------------------------------------------- table geometry
#define Y_COLUNA 8              // bottom card of every column
#define PASSO_FECHADA 15        // strip shown by a face-down card
#define PASSO_ABERTA 30         // strip shown by a face-up card
#define X_COLUNA_0 8            // column 0 lies at 8, column n at 80 * n
#define PASSO_COLUNA 80
#define FIM_FAIXA_COLUNA_0 67   // pointer range of column 0 ends here, not at 68
#define FIM_FAIXA_COLUNA_5 458  // and that of column 5 here, not at 460
#define LARGURA_FAIXA 60        // a column's pointer range: card x .. card x + 60

#define Y_ESTOQUE 490
#define X_ESTOQUE 620           // stock pile k lies at 620 + 20 * k
#define PASSO_ESTOQUE 20
#define FAIXA_ESTOQUE_Y1 490    // the stock band spans the whole width
#define FAIXA_ESTOQUE_Y2 574
#define FAIXA_ESTOQUE_X1 623
#define FAIXA_ESTOQUE_X2 760

#define Y_COMPLETA 490
#define X_COMPLETA 245          // completed pile j lies at 245 + 20 * j
#define PASSO_COMPLETA 20

#define ALVO_ESTOQUE 10         // identifica_click_x: the stock area
#define NENHUM (-1)             // identifica_click_x: nothing

// column outlines
#define X_CONTORNO 14
#define Y_CONTORNO_1 14
#define Y_CONTORNO_2 80
#define LARGURA_CONTORNO 45
#define PASSO_CONTORNO 80

// ---------------------------------------------------------------- scoring
#define CUMULATIVA_INICIAL 500
#define BONUS_SEQUENCIA 100

// frame actions
#define ACAO_NENHUMA 0
#define ACAO_JOGAR 1        // drop the hand on the target column
#define ACAO_DEVOLVER 2     // return the hand to its column
#define ACAO_DAR 3          // deal from the stock
#define ACAO_RETIRAR 4      // lift a completed run

// message states
#define MSG_NENHUMA 0
#define MSG_EFETUADA 1
#define MSG_NAO_EFETUADA 2
#define MSG_DADAS 3
#define MSG_COLUNA_VAZIA 4
#define MSG_SEM_CARTAS 5

// outcomes of a game
#define EM_JOGO 0
#define GANHOU 1
#define PERDEU 2
#define SAIU 3

// levels
#define NIVEL_DIFICIL 1
#define NIVEL_MEDIO 2
#define NIVEL_FACIL 3

// suit codes
#define ESPADAS 1
#define PAUS 2
#define COPAS 3
#define OUROS 4

// ---------------------------------------------------------------- texts
#define TXT_X 20
#define TXT_MENSAGEM_Y 505
#define TXT_CUMULATIVA_Y 520
#define TXT_EFETUADAS_Y 535
#define TXT_NIVEL_Y1 550
#define TXT_NIVEL_Y2 565
#define TXT_SAIR_X 500
#define TXT_SAIR_Y 585

#define TXT_POSSIVEL "Movimento Possivel."
#define TXT_EFETUADA "Jogada efetuada."
#define TXT_NAO_EFETUADA "Jogada nao efetuada."
#define TXT_DADAS "Cartas dadas."
#define TXT_SEM_CARTAS "Acabaram as cartas."
#define TXT_CUMULATIVA "Cumulativa: %d"
#define TXT_EFETUADAS "Efetuadas: %d"
#define TXT_SAIR "Para Sair Pressione a Tecla 'ESC'"

#define TXT_ATENCAO "ATENCAO"
#define TXT_ATENCAO_X 620
#define TXT_ATENCAO_Y 460
#define TXT_AVISO_1 "Somente e permitido dar cartas se houver"
#define TXT_AVISO_2 "pelo menos uma carta em cada pilha."
#define TXT_AVISO_X 472         // the first line, 41 letters, ends at the right edge
#define TXT_AVISO_Y1 470
#define TXT_AVISO_Y2 480

#define TXT_DIFICIL_1 "Nivel: Dificil"
#define TXT_DIFICIL_2 "       (4 Naipes)"
#define TXT_MEDIO_1 "Nivel: Medio"
#define TXT_MEDIO_2 "       (2 Naipes)"
#define TXT_FACIL_1 "Nivel: Facil"
#define TXT_FACIL_2 "       (1 Naipe)"

#define TXT_PERDEU "Acabaram as Jogadas Disponiveis!!!"
#define TXT_PERDEU_X 250
#define TXT_PERDEU_Y 450

// ---------------------------------------------------------------- spoken texts
// What a screen reader says of the table (falas.cpp): UTF-8, with the accents
// the frame's own 8-pixel font has no room for.  Columns are counted from 1.
#define FALA_AS "ás"
#define FALA_VALETE "valete"
#define FALA_DAMA "dama"
#define FALA_REI "rei"
#define FALA_ESPADAS "espadas"
#define FALA_PAUS "paus"
#define FALA_COPAS "copas"
#define FALA_OUROS "ouros"
#define FALA_CARTA "%s de %s"                 // rank, suit
#define FALA_VIRADA "carta virada"            // a face-down card, whose face is not told
#define FALA_COLUNA "coluna %d"
#define FALA_COLUNA_NA_MESA "Coluna %d: "     // the table said whole, one column a sentence
#define FALA_VAZIA "vazia"
#define FALA_ABAIXO_1 "1 carta abaixo virada"
#define FALA_ABAIXO_N "%d cartas abaixo viradas"
#define FALA_VIRADAS_1 "1 carta virada"
#define FALA_VIRADAS_N "%d cartas viradas"
#define FALA_ESTOQUE_0 "Estoque vazio."
#define FALA_ESTOQUE_1 "Estoque: 1 monte."
#define FALA_ESTOQUE_N "Estoque: %d montes."
#define FALA_RETIRADAS_0 "Nenhuma sequência retirada."
#define FALA_RETIRADAS_1 "1 sequência retirada."
#define FALA_RETIRADAS_N "%d sequências retiradas."

// ---------------------------------------------------------------- image datafile
// Entries 0..51 are the faces (see entrada_face); the rest, by role.
#define NUM_FACES 52
#define IMG_PAINEL 52
#define IMG_VERSO 53
#define IMG_FUNDO 54
#define IMG_RESERVA_1 55        // never drawn
#define IMG_RESERVA_2 56        // never drawn
#define IMG_DIFICIL_PRESS 57
#define IMG_DIFICIL 58
#define IMG_FACIL_PRESS 59
#define IMG_FACIL 60
#define IMG_GANHOU 61
#define IMG_LOGO 62
#define IMG_MEDIO_PRESS 63
#define IMG_MEDIO 64
#define IMG_JOGAR_PRESS 65
#define IMG_JOGAR 66
#define IMG_SAIR_PRESS 67
#define IMG_SAIR 68
#define IMG_TITULO_NIVEL 69
#define IMG_VOLTAR_PRESS 70
#define IMG_VOLTAR 71
#define IMG_PERDEU 72
#define NUM_IMAGENS 73

// what the check of the datafile lets through: far beyond any picture the game
// draws, and small enough for the library's loader to size without overflow
#define LADO_MAXIMO_IMAGEM 4096
#define BYTES_MAXIMOS_IMAGEM (64L * 1024 * 1024)   // pixel data of one picture
#define BYTES_MAXIMOS_PROPRIEDADE (64L * 1024)
// a real object has one or two; the loader's time grows with their square
#define PROPRIEDADES_MAXIMAS 64
// the dat tool's info object is a few hundred bytes; the loader loads all there is
#define BYTES_MAXIMOS_DEPOIS (64L * 1024)
// the 73 pictures together as loaded at 32 bits a pixel: the 2x artwork takes about 30 MB
#define BYTES_MAXIMOS_IMAGENS (128LL * 1024 * 1024)

// why the datafile was refused: the file's name, then the entry where it
// matters (a missing file is worded by the platform, plataforma.h)
#define TXT_ARQ_SEM_PERMISSAO "%s: sem permissao para ler o arquivo de imagens."
#define TXT_ARQ_NAO_E_DATAFILE "%s: nao e um arquivo de imagens do Allegro."
#define TXT_ARQ_POUCAS_ENTRADAS "%s: tem %d entradas, sao necessarias %d."
#define TXT_ARQ_TRUNCADO "%s: arquivo truncado na entrada %d."
#define TXT_ARQ_NAO_E_IMAGEM "%s: a entrada %d nao e uma imagem."
#define TXT_ARQ_IMAGEM_DANIFICADA "%s: a entrada %d e uma imagem danificada."
#define TXT_ARQ_IMAGEM_GRANDE "%s: a entrada %d e uma imagem grande demais."
#define TXT_ARQ_PROPRIEDADE "%s: a entrada %d tem uma propriedade danificada."
#define TXT_ARQ_TIPO "%s: a entrada %d e de um tipo que o jogo nao aceita."
#define TXT_ARQ_DANIFICADA "%s: a entrada %d esta danificada."
#define TXT_ARQ_NAO_CARREGOU "%s: nao foi possivel carregar as imagens."
#define TXT_ARQ_PROPRIEDADES "%s: a entrada %d tem propriedades demais."
#define TXT_ARQ_DEPOIS "%s: ha dados demais depois das imagens, na entrada %d."
#define TXT_ARQ_IMAGENS_GRANDES "%s: as imagens juntas passam do tamanho permitido na entrada %d."
// the file's name only
#define TXT_ARQ_MUDOU "%s: o arquivo de imagens mudou enquanto era carregado."

// where the pictures go
#define PAINEL_X 15
#define PAINEL_Y 500
#define LOGO_Y 200
#define TITULO_NIVEL_Y 10
#define CENTRO_X 400

// buttons: image corner and the rectangle it answers in (both bounds included)
#define JOGAR_MENU_X 240
#define JOGAR_MENU_Y 400
#define SAIR_MENU_X 240
#define SAIR_MENU_Y 450
#define DIFICIL_X 320
#define DIFICIL_Y 90
#define MEDIO_X 320
#define MEDIO_Y 180
#define FACIL_X 320
#define FACIL_Y 270
#define VOLTAR_X 320
#define VOLTAR_Y 405
#define JOGAR_GANHOU_X 110
#define JOGAR_GANHOU_Y 150
#define SAIR_GANHOU_X 110
#define SAIR_GANHOU_Y 210
#define JOGAR_PERDEU_X 310
#define JOGAR_PERDEU_Y 320
#define SAIR_PERDEU_X 310
#define SAIR_PERDEU_Y 370

// sizes the artwork is drawn at, so that every picture fits its place
#define LARGURA_BOTAO 160
#define ALTURA_BOTAO 45          // play, exit, back
#define ALTURA_BOTAO_NIVEL 86    // hard, medium, easy
#define LARGURA_PAINEL 225
#define ALTURA_PAINEL 80
#define LARGURA_LOGO 520
#define ALTURA_LOGO 180
#define LARGURA_TITULO_NIVEL 480
#define ALTURA_TITULO_NIVEL 72

#endif
